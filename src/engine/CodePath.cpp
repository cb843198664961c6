#include "engine/CodePath.h"

bool CodePaths::isAvailable (CodePath path) noexcept
{
    if (path == CodePath::baseline)
        return true;

#if ORVENQ_AVX2_PATH
    // The check includes the operating system's support for the wider registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}

CodePath CodePaths::fastest() noexcept
{
    return isAvailable (CodePath::avx2) ? CodePath::avx2 : CodePath::baseline;
}
