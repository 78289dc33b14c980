// A target that fails on purpose for the driver's own test: any input that
// holds "zlom" breaks its property.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Check(!Fuzz::Bytes(data, size).contains("zlom"), "no input holds the word");
    return 0;
}
