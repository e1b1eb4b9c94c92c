// Whole-process start-up: the executable run headless with a script that only terminates, so that
// the time is launching, loading the home menu, drawing the first frame and exiting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Times a child process from spawn to exit, using a temporary script and one set of spawn actions
// for all iterations. POSIX leaves the declaration of environ to the program; it hands the child
// this process's environment.
extern char** environ;

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    // The process id keeps benchmark runs going on at the same time from sharing a script.
    const std::string script = std::string(P_tmpdir) + "/kestrova-bench-terminate-" + std::to_string(getpid());
    if (FILE* file = std::fopen(script.c_str(), "w")) {
        std::fputs("terminate\n", file);
        std::fclose(file);
    }
    const std::string program = std::string(KESTROVA_BINARY_DIR) + "/kestrova";
    std::string headless = "--headless";
    std::string scriptOption = "--script";
    std::string scriptPath = script;
    char* arguments[] = { const_cast<char*>(program.c_str()), headless.data(), scriptOption.data(), scriptPath.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps the child's standard output out of the benchmark report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        // The order matters: waitpid needs the child id that a successful spawn fills in, and the
        // exit code means something only after a normal exit.
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ) != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kestrova did not start and terminate cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::remove(script.c_str());
}
// Real time is used because the work happens in the child, outside this process's own CPU time.
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
