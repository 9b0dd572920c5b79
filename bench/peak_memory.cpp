// chidon_peak_memory OUT COMMAND [ARG...]: runs the command, its output thrown away, and writes its peak
// resident size in KB to OUT; exits with the command's exit code.
//
// A process's peak as the kernel counts it includes whatever the process that started it held when it
// exec'd (a large benchmark program, say). This program is small, so what it starts is measured nearly
// alone: the figure is the command's own peak, or this program's if that were larger.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: chidon_peak_memory OUT COMMAND [ARG...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 1);
    dup2(nowhere, 2);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 1;
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%ld\n", usage.ru_maxrss);
  std::fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
