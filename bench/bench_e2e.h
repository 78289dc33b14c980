// The end-to-end scenarios: the program, a bare QPlainTextEdit program and,
// where installed, geany, each started on the same generated page on an X
// display of the benchmark's own; keys sent through XTest and the screen read
// until the typed glyph appears.
#pragma once

#include "bench_stats.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace EndToEnd {

// Runs the scenarios (the pages named in `only`, or all of them), prints the
// table of figures and returns the goal figures for the benchmark's summary.
std::vector<BenchStats::TFigure> Run(const QStringList &only);

// Writes the scenarios' pages into dir (to measure by hand with the same pages);
// false, with the reason on stderr, when one could not be written whole.
bool WritePages(const QString &dir);

} // namespace EndToEnd
