// Lets a test point platformPath at a root of its own, before it starts any
// thread. The program never calls it.
#pragma once

#include <string>

namespace tolvane {

void setPlatformRootForTests(std::string root);

}  // namespace tolvane
