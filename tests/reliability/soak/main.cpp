// kestrova-soak: plays a seeded random-event run of the application and reports the first broken
// rule or crash with the seed and the event number that replay it.
//
//   kestrova-soak [--seed N] [--events N] [--bundle DIR] [--display-every N] [--trace-from N]
#include "tests/reliability/soak/Soak.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <unistd.h>

// Only a sanitized build links the sanitizer's run-time library.
#if defined(__SANITIZE_ADDRESS__)
#define KESTROVA_HAS_SANITIZER_INTERFACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTROVA_HAS_SANITIZER_INTERFACE 1
#endif
#endif
#ifdef KESTROVA_HAS_SANITIZER_INTERFACE
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// A copy of the seed at namespace scope, because signal, terminate and sanitizer handlers receive
// no argument through which main could hand it over.
std::uint64_t runSeed = 1;
// Null outside the played part of main; a crash before or after that part is therefore reported as
// event 0.
const Soak* runningSoak = nullptr;

// Safe in a signal handler: formats by hand and writes at once.
void reportCrash(const char* what)
{
    char line[160];
    // The event at fault is taken to be the one after the last counted: with 41 played, the line
    // names event 42 and suggests --events 42, which is just enough to reach it again.
    unsigned long long event = runningSoak ? runningSoak->eventsPlayed() + 1 : 0;
    int length = std::snprintf(line, sizeof line, "soak: %s at event %llu; replay with --seed %llu --events %llu\n", what, event,
        static_cast<unsigned long long>(runSeed), event);
    if (length > 0)
        [[maybe_unused]] auto written = write(STDOUT_FILENO, line, static_cast<size_t>(length));
}

void onSignal(int signal)
{
    reportCrash(signal == SIGSEGV ? "segmentation fault" : signal == SIGABRT ? "abort" : "signal");
    // With the default action back in place, raising the signal again ends the process by that
    // signal, so whoever started the run sees a crash and not an ordinary exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The abort at the end raises SIGABRT, so once main has installed onSignal, a second line saying
// "abort" follows this one.
void onTerminate()
{
    reportCrash("uncaught exception (assertion)");
    std::abort();
}

// Text that does not start with a number gives 0, and a value too large gives the largest 64-bit
// number.
std::uint64_t number(const char* text)
{
    return std::strtoull(text, nullptr, 10);
}

}

int main(int argc, char** argv)
{
    Soak::Options options;
    options.bundleFolder = KESTROVA_BUNDLE_DIR;
    std::uint64_t events = 20000;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Null for the last argument, so an option lacking its value matches no branch below and
        // ends in the usage message with status 2.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--seed" && value)
            options.seed = number(argv[++i]);
        else if (option == "--events" && value)
            events = number(argv[++i]);
        else if (option == "--bundle" && value)
            options.bundleFolder = argv[++i];
        else if (option == "--display-every" && value)
            options.displayEvery = static_cast<unsigned>(number(argv[++i]));
        else if (option == "--trace-from" && value)
            options.traceFrom = number(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--events N] [--bundle DIR] [--display-every N] [--trace-from N]\n", argv[0]);
            return 2;
        }
    }
    // Set before any handler is installed, so that a crash line carries the seed in use.
    runSeed = options.seed;
    // Declared outside the block that holds the Soak, so the folder is still there while the
    // application is torn down.
    TemporaryFolder documents;
    options.documentsFolder = documents.path();

    std::set_terminate(onTerminate);
    std::signal(SIGSEGV, onSignal);
    std::signal(SIGABRT, onSignal);
#ifdef KESTROVA_HAS_SANITIZER_INTERFACE
    // A sanitizer report ends the process from within its own run-time library; this callback adds
    // the replay line to it.
    __sanitizer_set_death_callback([] { reportCrash("sanitizer report"); });
#endif

    int status = 0;
    {
        Soak soak(options);
        runningSoak = &soak;
        auto start = std::chrono::steady_clock::now();
        // Played in steps, with a line after each, so that a long run shows how far it has come.
        constexpr std::uint64_t step = 100000;
        std::optional<Soak::Failure> failure;
        while (!failure && soak.eventsPlayed() < events) {
            // run takes a total, not an increment: for 250000 events the calls ask for 100000,
            // 200000 and 250000. The smaller of the two values keeps the last step from
            // overshooting.
            failure = soak.run(std::min(events, soak.eventsPlayed() + step));
            if (!failure && soak.eventsPlayed() < events) {
                double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("soak: %llu events, %.0f per second\n", static_cast<unsigned long long>(soak.eventsPlayed()), static_cast<double>(soak.eventsPlayed()) / elapsed);
                // Output to a pipe or file is buffered, and a process killed by a signal loses
                // what is still in the buffer. reportCrash writes past that buffer, so progress
                // must be flushed to appear before it.
                std::fflush(stdout);
            }
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("soak: seed %llu, %llu events in %.1f s (%.0f events per second)\n", static_cast<unsigned long long>(options.seed),
            static_cast<unsigned long long>(soak.eventsPlayed()), seconds, static_cast<double>(soak.eventsPlayed()) / seconds);
        for (auto& [screen, count] : soak.screensOnTop())
            std::printf("soak:   %-36s %llu events\n", screen.c_str(), static_cast<unsigned long long>(count));
        if (failure) {
            // Tracing starts 20 events before the failure: event 500 gives 480. Up to event 20 the
            // unsigned subtraction would reach zero or wrap round, so tracing starts at 1.
            std::printf("soak: FAILED at event %llu: %s\nsoak: replay with --seed %llu --events %llu --trace-from %llu\n",
                static_cast<unsigned long long>(failure->event), failure->message.c_str(), static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(failure->event), static_cast<unsigned long long>(failure->event > 20 ? failure->event - 20 : 1));
            status = 1;
        } else {
            std::printf("soak: no rule broken\n");
        }
        // Cleared while the Soak still exists, so that a crash in its destructor does not make the
        // handler read a half-destroyed object.
        runningSoak = nullptr;
    }
    return status;
}
