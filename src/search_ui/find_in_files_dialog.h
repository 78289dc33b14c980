// The dialog of "Hledat v souborech..." and "Nahradit v souborech...": what to
// look for, where, in which files and how.
#pragma once

#include "search/text_matcher.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class TFindInFilesDialog : public QDialog
{
    Q_OBJECT

public:
    enum class TScope { OpenDocuments, Project, Folder };

    explicit TFindInFilesDialog(QWidget *parent = nullptr);

    // The replacement row and the captions of the replace command.
    void SetReplaceMode(bool replace);
    bool ReplaceMode() const { return m_replace; }

    QLineEdit *FindWhat = nullptr;
    QLabel *FindError = nullptr;      // a wrong expression, explained beside the field
    QLabel *ReplaceLabel = nullptr;
    QLineEdit *ReplaceWith = nullptr;
    QLabel *ReplaceError = nullptr;
    QRadioButton *ScopeOpen = nullptr;
    QRadioButton *ScopeProject = nullptr;
    QRadioButton *ScopeFolder = nullptr;
    QLineEdit *Folder = nullptr;
    QPushButton *BrowseButton = nullptr;
    QLineEdit *Masks = nullptr;
    QCheckBox *MatchCase = nullptr;
    QCheckBox *WholeWord = nullptr;
    QCheckBox *Regex = nullptr;
    QPushButton *SearchButton = nullptr;

    TSearchQuery Query() const;
    TScope Scope() const;
    // Shows what is wrong beside the fields; true when the search can run.
    bool Check();

signals:
    void SearchRequested();

private:
    void BuildScopeGroup(QVBoxLayout *outer);
    void UpdateScope();
    bool m_replace = false;
    bool m_checkEmpty = false;
};
