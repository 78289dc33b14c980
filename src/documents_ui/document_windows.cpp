#include "documents_ui/document_windows.h"

#include "documents_ui/disk_watch.h"
#include "documents/document_session.h"
#include "documents/working_copy_writer.h"

namespace {

THeadlessDocumentWindows &Headless()
{
    static THeadlessDocumentWindows headless;
    return headless;
}

TDocumentWindows *Installed = nullptr;

} // namespace

TDocumentWindows &DocumentWindows()
{
    return Installed ? *Installed : Headless();
}

void SetDocumentWindows(TDocumentWindows *windows)
{
    Installed = windows;
}

void THeadlessDocumentWindows::LoadEditor(const QString &t, TSyntaxKind k)
{
    kind = k;
    text = t;
    caret = 0;
}

void THeadlessDocumentWindows::ShowInactive(const QString &line)
{
    kind = TSyntaxKind::Html;
    text = line;
    caret = 0;
}

QString THeadlessDocumentWindows::EditorRawText() const
{
    // The text is kept with LF but handed out with U+2029 between lines, as EditorRawText's
    // contract requires.
    QString raw = text;
    raw.replace(u'\n', QChar::ParagraphSeparator);
    return raw;
}

void THeadlessDocumentWindows::WriteEditorText(const QString &path)
{
    const Codec::TTextFormat format = Docs.HasDocuments() ? Docs.Active().Format : Codec::TTextFormat{};
    WorkingCopyWriter::WriteNow(path, Codec::EncodeEditorText(EditorRawText(), format));
    // Only a write to the active document's own file clears the stale flag and tells the disk
    // watch.
    if (Docs.HasDocuments() && path == Docs.ActiveFile()) {
        stale = false;
        DiskWatch::WriteSucceeded(path);
    }
}
