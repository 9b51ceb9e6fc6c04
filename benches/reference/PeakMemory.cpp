// firstaid_peak_memory OUT COMMAND [ARGS...]: runs COMMAND and writes its peak resident memory
// (kibibytes, the kernel's maximum resident set) to the file OUT; exits with COMMAND's status.
//
// The measuring process must be small and must fork, not spawn: the kernel keeps a process's
// peak across exec, so a child made by a large parent (a Python script's vfork or posix_spawn)
// reports the parent's resident memory when that is larger than the command's own. This program
// links nothing but the C library, so what it reports is the command's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: firstaid_peak_memory OUT COMMAND [ARGS...]\n");
    return 2;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("firstaid_peak_memory: fork");
    return 2;
  }
  if (child == 0) {
    ::execvp(argv[2], argv + 2);
    std::perror("firstaid_peak_memory: exec");
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) {
    std::perror("firstaid_peak_memory: wait");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr || std::fprintf(out, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(out) != 0) {
    std::perror("firstaid_peak_memory: writing the result");
    return 2;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
