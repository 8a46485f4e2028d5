#pragma once
// The keyboard of the plan editor: Ctrl+Enter is OK wherever the focus is, Ctrl+Tab
// puts a tab into the text (Tab leaves it), and Escape cancels, asking first when
// something was changed since the editor was shown.

#include <QObject>
#include <QString>

namespace vostrel {

class TFPlan;

class PlanEditorKeys : public QObject {
    Q_OBJECT
public:
    explicit PlanEditorKeys(TFPlan *editor);

    // What the editor shows now becomes the state Escape compares with.
    void remember();
    // Whether anything differs from what the editor showed when remembered.
    bool changed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString snapshot() const;

    TFPlan *m_editor;
    QString m_shown;
};

} // namespace vostrel
