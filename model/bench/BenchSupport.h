#pragma once
// What the model benchmarks share: the instruction database their programs
// are parsed against, loaded once per process, and the process's own usage
// figures (ProcessUsage.h).

#include "model/InsSys.h"
#include "model/bench/ProcessUsage.h"
#include "model/tests/TestInsSys.h"

namespace model::bench {

inline const InsSys& Database()
{
    static const InsSys sys = [] {
        InsSys s;
        testdb::Load(s);
        return s;
    }();
    return sys;
}

} // namespace model::bench
