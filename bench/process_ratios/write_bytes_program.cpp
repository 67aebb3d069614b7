// kelvaro_write_bytes FILE: writes the bytes of FILE to standard output from memory, the file
// mapped from the page cache and written in one call: the floor for a process that prints that
// output, whatever computes it.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kelvaro_write_bytes FILE\n";
    return 2;
  }
  const int file = open(argv[1], O_RDONLY);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
  if (bytes == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  std::cout.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  std::cout.flush();
  return std::cout.good() ? 0 : 1;
}
