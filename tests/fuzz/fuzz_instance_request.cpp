// The single-instance socket's message: any bytes a local process sends are
// refused, wait for more, or give paths that each pass the checks; a
// message this program writes reads back the same.
#include "app_core/instance_request.h"
#include "fuzz_support.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList paths;
    const auto result = InstanceRequest::Decode(Fuzz::Bytes(data, size), &paths);
    Fuzz::Check(result == InstanceRequest::TDecode::Complete || paths.isEmpty(), "paths only from a whole message");
    const QStringList kept = InstanceRequest::AcceptablePaths(paths);
    Fuzz::Check(kept.size() <= paths.size(), "checks only drop paths");
    for (const QString &path : kept)
        Fuzz::Check(path.startsWith(u'/') && QDir::isAbsolutePath(path), "only absolute paths pass");

    const QStringList sent = QString::fromUtf8(Fuzz::Bytes(data, size)).split(u'\n');
    QStringList back;
    Fuzz::Check(InstanceRequest::Decode(InstanceRequest::Encode(sent), &back) == InstanceRequest::TDecode::Complete,
                "a written message reads");
    Fuzz::Check(back == sent, "and holds the same paths");
    return 0;
}
