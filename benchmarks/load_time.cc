// Prints how many microseconds it takes to load and initialize one shared library, in a process
// that already has the protobuf runtime.

#include <dlfcn.h>

#include <chrono>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: load_time LIBRARY\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  if (dlopen(argv[1], RTLD_LAZY) == nullptr) {
    std::cerr << dlerror() << "\n";
    return 1;
  }
  const auto time = std::chrono::steady_clock::now() - start;
  std::cout << std::chrono::duration_cast<std::chrono::microseconds>(time).count() << "\n";
}
