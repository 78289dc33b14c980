#include "buffer/document_shadow.h"

#include <QTextCursor>
#include <QTextDocument>

TDocumentShadow::TDocumentShadow(QTextDocument *document)
    : QObject(document), m_document(document), m_version(document->toRawText())
{
    // A document reports its changes only once it has a layout; an editor's
    // has one, a bare document gets the default one here.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this, &TDocumentShadow::ContentsChange);
}

TDocumentShadow *TDocumentShadow::Of(const QTextDocument *document)
{
    return document ? document->findChild<TDocumentShadow *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TDocumentShadow::Apply(qsizetype pos, qsizetype removed, const QString &inserted)
{
    // The flat text kept for the version left is not needed any more.
    m_version.ReleaseFlat();
    m_version = m_version.Replaced(pos, removed, inserted);
}

void TDocumentShadow::ContentsChange(int position, int charsRemoved, int charsAdded)
{
    // The document counts its final block's separator in some reports (a
    // whole text set, the first character typed), and clearing reports the
    // new empty block before the removal: what the text lost and gained
    // follows from the lengths before and after.
    const qsizetype length = m_document->characterCount() - 1;
    const qsizetype before = m_version.Length();
    const qsizetype added = std::min<qsizetype>(charsAdded, length - position);
    const qsizetype removed = before - length + added;
    if (position < 0 || added < 0 || removed < 0 || position + removed > before) {
        Resync();
        return;
    }
    QString inserted;
    if (added > 0) {
        QTextCursor c(m_document);
        c.setPosition(position);
        c.setPosition(int(position + added), QTextCursor::KeepAnchor);
        inserted = c.selectedText();
        if (inserted.size() != added) {
            Resync();
            return;
        }
    }
    // Colouring reports its lines as changed with the same characters.
    if (removed == added && m_version.Mid(position, removed) == inserted)
        return;
    Apply(position, removed, inserted);
}

void TDocumentShadow::Resync()
{
    ++m_resyncs;
    m_version.ReleaseFlat();
    m_version = TTextRope(m_document->toRawText());
}
