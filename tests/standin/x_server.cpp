#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace tolvane::test {

void XServer::SetUp() {
  // Xvfb picks a free display and writes its number to the descriptor once
  // it accepts clients.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  xvfb_ = std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]),
                                                             "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
  close(ready[1]);
  std::string number;
  pollfd fd{ready[0], POLLIN, 0};
  char c;
  while (poll(&fd, 1, 30000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

// The stand-ins keep connections open (the pasteboard serves from its own
// thread) until the process ends, and Xlib ends a process whose server goes
// away. So the server outlives the tests and ends with the process: every
// child is started to be killed when its parent dies.
void XServer::TearDown() { static_cast<void>(xvfb_.release()); }

}  // namespace tolvane::test
