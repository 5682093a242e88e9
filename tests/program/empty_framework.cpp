// A framework that opens and offers nothing.
