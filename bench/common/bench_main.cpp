// Shared main of the benchmark programs: the console's application object (timers, sockets and the
// windows of the GUI benchmarks need one, the frame clock its engine lock, held by this thread as the
// program holds it; offscreen unless a platform is chosen), then Google Benchmark.
#include "platform/ui/ConsoleApplication.h"
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ConsoleApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
