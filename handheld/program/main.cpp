// The game program: started in its game folder, it plays until Exit or the quit chord.
#include <cstdlib>

#include "handheld/exit.h"
#include "handheld/main_loop.h"

int main(int, char **) {
  std::atexit(return_to_launcher);
  run_app();
}
