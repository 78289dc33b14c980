/*
 * A read-only line edit that records a single key combination when the user presses it and shows
 * it as text. Each key press goes through Recorded, which normalises it, and a non-empty result is
 * stored through SetHotKey. event intercepts Ctrl+Tab and Alt+Tab before Qt's focus handling can
 * take them, while a plain Tab still moves focus.
 */
#include "settings/hotkey.h"

#include "editor/lone_modifier.h"
#include "settings/shortcuts.h"

#include <QKeyEvent>

THotKey::THotKey(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    // Read-only line edits still show no caret; the field must look editable.
    setFocusPolicy(Qt::StrongFocus);
    SetHotKey(QKeySequence());
}

void THotKey::SetHotKey(const QKeySequence &sequence)
{
    // Only the first combination of a multi-key sequence is kept, so the field never holds a
    // chord.
    m_hotKey = sequence.isEmpty() ? QKeySequence() : QKeySequence(sequence[0]);
    setText(m_hotKey.isEmpty() ? QStringLiteral("Žádná") : Shortcuts::Format(m_hotKey));
}

QKeySequence THotKey::Recorded(int key, Qt::KeyboardModifiers modifiers)
{
    if (IsLoneModifierKey(key) || key == Qt::Key_unknown || key == 0)
        return QKeySequence();
    // Meta and any other modifier flags are dropped. A combination without Ctrl or Alt gets Alt
    // added, so F5 becomes Alt+F5 and Shift+F becomes Shift+Alt+F.
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        modifiers |= Qt::AltModifier;
    // Shift+Tab arrives as Backtab; it is recorded as Tab, and the Shift modifier is kept.
    if (key == Qt::Key_Backtab)
        key = Qt::Key_Tab;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

bool THotKey::event(QEvent *event)
{
    // Ctrl+Tab and Alt+Tab are combinations to record, not focus moves.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void THotKey::keyPressEvent(QKeyEvent *event)
{
    // A plain Tab still moves on to the next control.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QKeySequence recorded = Recorded(event->key(), event->modifiers());
    if (!recorded.isEmpty())
        SetHotKey(recorded);
    // The event is accepted even when nothing was recorded (a lone modifier, for example), so the
    // key does not travel on to the parent widget.
    event->accept();
}
