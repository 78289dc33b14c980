/*
 * Produces the report text. Formatters turn the error, system, module and focus data into lists of
 * lines, each section ending in a 100-character dash rule. Gatherers fill that data from the
 * running process. Stack frames become text through backtrace_symbols, demangled line by line.
 * Modules come from /proc/self/maps, one entry per mapped file at its lowest start address;
 * processor details come from /proc/cpuinfo and screen details from the primary screen.
 * ErrorInfoFrom turns a caught exception into the TErrorInfo that the formatters read.
 */
#include "errorreport/report_text.h"

#include "errorreport/error_log.h"
#include "io/io_error.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include <cxxabi.h>
#include <execinfo.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {
QString Hex8(quint64 value)
{
    // Zero-padded lower-case hex of at least 8 digits; wider values are not cut, so a 48-bit
    // address prints all 12 digits.
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}
} // namespace

QStringList ReportHeadLines(const TErrorInfo &error)
{
    QStringList lines;
    lines << QStringLiteral("Exception class: %1").arg(error.className);
    // An error handed over from another thread shows its thread name in place of an address.
    if (!error.threadName.isEmpty())
        lines << QStringLiteral("Thread: %1").arg(error.threadName);
    else
        lines << QStringLiteral("Exception address: %1").arg(Hex8(error.address));
    // The label is replaced by the fixed text before the log is written, so
    // the message has to be kept here or no log would hold it.
    lines << QStringLiteral("Exception message: %1").arg(error.message);
    lines << ReportRule(u'-');
    return lines;
}

QStringList StackSection(const QDateTime &when, const QStringList &frames)
{
    QStringList lines;
    lines << QStringLiteral("Stack list, generated %1").arg(FormatReportTime(when));
    lines << frames;
    lines << ReportRule(u'-');
    return lines;
}

QStringList SystemSection(const TSystemInfo &s)
{
    QStringList lines;
    // .arg(a, b) fills %1 and %2 in one call; build is printed in hex without padding, so 15 gives
    // f.
    lines << QStringLiteral("System   : %1 %2, Version: %3.%4, Build: %5, \"%6\"")
                 .arg(s.productName, s.kernelType)
                 .arg(s.major)
                 .arg(s.minor)
                 .arg(s.build, 0, 16)
                 .arg(s.description);
    // extra follows the vendor directly and carries its own leading comma and blank, as set in
    // CurrentSystemInfo.
    lines << QStringLiteral("Processor: %1, %2, %3 MHz %4%5")
                 .arg(s.architecture, s.processorName)
                 .arg(s.megahertz)
                 .arg(s.vendor, s.extra);
    lines << QStringLiteral("Display  : %1x%2 pixels, %3 bpp")
                 .arg(s.screenWidth)
                 .arg(s.screenHeight)
                 .arg(s.bitsPerPixel);
    lines << ReportRule(u'-');
    return lines;
}

QStringList ModuleSection(QList<TModuleInfo> modules)
{
    // The stable sort keeps the incoming order of modules that share an address.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const TModuleInfo &a, const TModuleInfo &b) { return a.address < b.address; });
    QStringList lines;
    lines << QStringLiteral("List of loaded modules:");
    for (const TModuleInfo &m : modules) {
        lines << QStringLiteral("[%1] %2 %3")
                     .arg(Hex8(m.address), m.path,
                          m.version.isEmpty() ? QStringLiteral("(no version info)") : m.version);
    }
    lines << ReportRule(u'-');
    return lines;
}

QStringList ControlsSection(const QList<TControlInfo> &controls)
{
    QStringList lines;
    lines << QStringLiteral("Active Controls hiearchy:");
    for (const TControlInfo &c : controls)
        lines << QStringLiteral("%1 \"%2\"").arg(c.className, c.name);
    lines << ReportRule(u'-');
    return lines;
}

QString DemangleName(const char *mangled)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with free; any nonzero status
    // falls back to the raw name.
    std::unique_ptr<char, void (*)(void *)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    if (status == 0 && out)
        return QString::fromLocal8Bit(out.get());
    return QString::fromLocal8Bit(mangled);
}

QString DemangleFrameLine(const QByteArray &symbolLine)
{
    // "module(symbol+0xoff) [0xaddr]"; the symbol part may be missing.
    const qsizetype open = symbolLine.indexOf('(');
    const qsizetype close = open < 0 ? -1 : symbolLine.indexOf(')', open);
    if (open < 0 || close < 0)
        return QString::fromLocal8Bit(symbolLine);
    const QByteArray inner = symbolLine.mid(open + 1, close - open - 1);
    // The offset follows the last plus, so a name that holds a plus itself stays whole:
    // app(_Z3foov+0x1a) [0x401a2b] gives name _Z3foov, offset +0x1a and the line app(foo()+0x1a)
    // [0x401a2b].
    const qsizetype plus = inner.lastIndexOf('+');
    const QByteArray name = plus < 0 ? inner : inner.left(plus);
    const QByteArray offset = plus < 0 ? QByteArray() : inner.mid(plus);
    // Frames that carry only an offset, such as lib.so(+0x1234), are kept as given.
    if (name.isEmpty())
        return QString::fromLocal8Bit(symbolLine);
    return QString::fromLocal8Bit(symbolLine.left(open)) + u'(' + DemangleName(name.constData())
           + QString::fromLatin1(offset) + u')' + QString::fromLocal8Bit(symbolLine.mid(close + 1));
}

QList<TModuleInfo> ParseProcMaps(const QByteArray &maps)
{
    QMap<QString, quint64> lowest;
    QStringList order;
    for (const QByteArray &raw : maps.split('\n')) {
        const QList<QByteArray> fields = raw.simplified().split(' ');
        // Only lines whose pathname starts with a slash count; anonymous mappings have five
        // fields, and names such as [heap] fail the slash test.
        if (fields.size() < 6 || !fields.at(5).startsWith('/'))
            continue;
        bool ok = false;
        // The first field is start-end in hex, and only the start is kept.
        const quint64 start = fields.at(0).split('-').value(0).toULongLong(&ok, 16);
        if (!ok)
            continue;
        // A path may hold blanks: everything from the sixth field on.
        const QString path = QString::fromLocal8Bit(fields.mid(5).join(' '));
        auto it = lowest.find(path);
        if (it == lowest.end())
            lowest.insert(path, start);
        else if (start < *it)
            *it = start;
    }
    QList<TModuleInfo> modules;
    for (auto it = lowest.cbegin(); it != lowest.cend(); ++it)
        modules.append({it.value(), it.key(), VersionFromFileName(it.key())});
    // QMap iterates in path order, so the result is sorted again by address.
    std::sort(modules.begin(), modules.end(),
              [](const TModuleInfo &a, const TModuleInfo &b) { return a.address < b.address; });
    return modules;
}

QString VersionFromFileName(const QString &path)
{
    // Only a numeric tail after .so counts: libz.so.1.2.13 gives 1.2.13, while libfoo.so and
    // libfoo-2.0.so give an empty string.
    static const QRegularExpression re(QStringLiteral("\\.so\\.([0-9]+(?:\\.[0-9]+)*)$"));
    const QRegularExpressionMatch m = re.match(QFileInfo(path).fileName());
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList SymbolizeStack(const QList<void *> &addresses)
{
    QStringList lines;
    if (addresses.isEmpty())
        return lines;
    // backtrace_symbols returns one malloc'ed block that holds every string, so it is freed once.
    // When the call fails, each frame falls back to its bare hex address in brackets.
    std::unique_ptr<char *, void (*)(void *)> symbols(
        backtrace_symbols(const_cast<void *const *>(addresses.constData()), int(addresses.size())),
        std::free);
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        lines << (symbols ? DemangleFrameLine(QByteArray(symbols.get()[i]))
                          : QStringLiteral("[%1]").arg(Hex8(quintptr(addresses.at(i)))));
    }
    return lines;
}

QStringList CaptureStack(int skip)
{
    return SymbolizeStack(CaptureStackAddresses(skip + 1));
}

QList<TModuleInfo> LoadedModules()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // When /proc/self/maps cannot be opened, the module list is empty.
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    return ParseProcMaps(maps.readAll());
}

namespace {
QString CpuInfoValue(const QByteArray &cpuinfo, const QByteArray &key)
{
    for (const QByteArray &line : cpuinfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The first matching key wins; on a machine with several processors that is the first
        // processor's entry.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return QString::fromLocal8Bit(line.mid(colon + 1).trimmed());
    }
    return {};
}
} // namespace

TSystemInfo CurrentSystemInfo()
{
    TSystemInfo s;
    s.productName = QSysInfo::productType();
    s.kernelType = QSysInfo::kernelType();
    // The version is split on runs of non-digits, so 6.1.0-18-amd64 gives major 6, minor 1 and
    // build 0; missing parts read as 0.
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[^0-9]+")));
    s.major = parts.value(0).toInt();
    s.minor = parts.value(1).toInt();
    s.build = parts.value(2).toInt();
    s.description = QSysInfo::prettyProductName();
    s.architecture = QSysInfo::currentCpuArchitecture();
    QFile cpu(QStringLiteral("/proc/cpuinfo"));
    const QByteArray cpuinfo = cpu.open(QIODevice::ReadOnly) ? cpu.readAll() : QByteArray();
    s.processorName = CpuInfoValue(cpuinfo, "model name");
    // The cpu MHz value is fractional, and the int conversion truncates it: 2399.998 gives 2399.
    s.megahertz = int(CpuInfoValue(cpuinfo, "cpu MHz").toDouble());
    s.vendor = CpuInfoValue(cpuinfo, "vendor_id");
    s.extra = QStringLiteral(", %1 CPU").arg(QThread::idealThreadCount());
    // The screen fields stay 0 without a QGuiApplication or without a primary screen.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // The size is in device pixels: a 1920x1080 logical screen at ratio 1.5 reports
            // 2880x1620.
            const QSize size = screen->size() * screen->devicePixelRatio();
            s.screenWidth = size.width();
            s.screenHeight = size.height();
            s.bitsPerPixel = screen->depth();
        }
    }
    return s;
}

TErrorInfo ErrorInfoFrom(const std::exception &e)
{
    TErrorInfo info;
    // EInOutError carries its own captured addresses, and the first one becomes the address. Any
    // other exception gets no stack here, and its address stays 0.
    if (const auto *io = dynamic_cast<const EInOutError *>(&e)) {
        info.className = QStringLiteral("EInOutError");
        info.message = io->text();
        info.stack = SymbolizeStack(io->stackAddresses());
        if (!io->stackAddresses().isEmpty())
            info.address = quintptr(io->stackAddresses().first());
    } else {
        // typeid names are mangled, so the demangler turns St13runtime_error into
        // std::runtime_error.
        info.className = DemangleName(typeid(e).name());
        info.message = QString::fromLocal8Bit(e.what());
    }
    return info;
}
