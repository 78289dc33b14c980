// For tests that keep a value and check that a reader succeeded in one line:
// QVERIFY(ReadInto(ini, TIniFile::Read(path))).
#pragma once

#include "io/read_result.h"

template <typename T>
bool ReadInto(T &value, TReadResult<T> read)
{
    value = std::move(read).value();
    return read.ok();
}
