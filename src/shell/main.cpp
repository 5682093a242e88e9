#include "shell/startup.h"

// Program entry: init runs first, then startUp.
int main() {
  tolvane::init();
  tolvane::startUp();
}
