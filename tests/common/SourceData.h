#pragma once
// The checkout's shipped data folder (data/), for tests that seed a data root from it. Defined in
// test_main.cpp, the one object that sees the generated SourcePaths.h: the checkout's path baked into a
// header every start-up test includes made each checkout's test objects its own to the compiler cache.
#include <QString>

namespace TestPaths {
QString sourceData();
}
