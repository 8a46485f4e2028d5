/*
 * Shows how many plans in Plan are new, updated and skipped, and lists each skipped item with its
 * date, content and reason. Import accepts the dialog and Cancel rejects it. The constructor
 * builds only the widgets and the layout. Every figure and text is filled in by FormShow, which
 * runs on each non-spontaneous show, so Plan must be set before the dialog is shown. FormShow also
 * rebuilds the skipped list from scratch and hides the list when nothing was skipped.
 */
#include "forms/tfimportsummary.h"

#include "exchange/exchangetext.h"
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "settings/dateformats.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vostrel {

TFImportSummary::TFImportSummary(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FImportSummary"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Leaves room for the three-column list of skipped items.
    setMinimumSize(600, 300);

    lNew = new QLabel(this);
    lNew->setObjectName(QStringLiteral("lNew"));
    lUpdated = new QLabel(this);
    lUpdated->setObjectName(QStringLiteral("lUpdated"));
    lSkipped = new QLabel(this);
    lSkipped->setObjectName(QStringLiteral("lSkipped"));

    LVSkipped = new QTreeWidget(this);
    LVSkipped->setObjectName(QStringLiteral("LVSkipped"));
    LVSkipped->setColumnCount(3);
    LVSkipped->setRootIsDecorated(false);
    LVSkipped->setUniformRowHeights(true);
    // Rows cannot be selected or edited, so clicking a row changes nothing.
    LVSkipped->setSelectionMode(QAbstractItemView::NoSelection);
    LVSkipped->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list to read, not to work in: no focus mark on its first cell.
    LVSkipped->setFocusPolicy(Qt::NoFocus);
    // Dates whole, the reason taking what is left.
    LVSkipped->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The content column starts at 180 pixels and can be resized by hand, while the reason column
    // stretches to the width that is left.
    LVSkipped->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    LVSkipped->header()->setStretchLastSection(true);
    LVSkipped->setColumnWidth(1, 180);

    btImport = new QPushButton(this);
    btImport->setObjectName(QStringLiteral("btImport"));
    btImport->setDefault(true);
    btCancel = new QPushButton(this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btImport, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *counts = new QHBoxLayout;
    counts->addWidget(lNew);
    counts->addSpacing(24);
    counts->addWidget(lUpdated);
    counts->addSpacing(24);
    counts->addWidget(lSkipped);
    counts->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btImport);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    // The list takes all the extra height when the dialog grows.
    layout->addWidget(LVSkipped, 1);
    layout->addLayout(buttons);
}

void TFImportSummary::showEvent(QShowEvent *event)
{
    // Only shows requested by the program rebuild the figures and rows; a spontaneous show from
    // the window system keeps them.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFImportSummary::FormShow()
{
    if (FormFont) {
        setFont(*FormFont);
        for (QWidget *w : findChildren<QWidget *>())
            w->setFont(*FormFont);
    }
    setWindowTitle(ExchangeString(TextBase, TextId::ImportPlans));
    // Each count text takes its number through arg, so the text for TextBase must hold a
    // placeholder for it.
    lNew->setText(ExchangeString(TextBase, TextId::NewCount).arg(Plan.newCount()));
    lUpdated->setText(ExchangeString(TextBase, TextId::UpdatedCount).arg(Plan.updatedCount()));
    lSkipped->setText(ExchangeString(TextBase, TextId::SkippedCount).arg(Plan.skippedCount()));
    SetMnemonicText(btImport, ExchangeString(TextBase, TextId::Import), TextBase, u'I');
    SetMnemonicText(btCancel, ExchangeString(TextBase, TextId::Cancel), TextBase, u'C');
    // Nothing to store: the only way on is to close.
    btImport->setEnabled(Plan.newCount() + Plan.updatedCount() > 0);
    // With Import disabled, Cancel becomes the default button so that Enter still closes the
    // dialog. For example, 0 new, 0 updated and 3 skipped shows three rows and makes Cancel the
    // default.
    if (!btImport->isEnabled())
        btCancel->setDefault(true);

    LVSkipped->setHeaderLabels({UiText(TextBase, TextId::Date), UiText(TextBase, TextId::Content),
                                ExchangeString(TextBase, TextId::Reason)});
    // Cleared first so that showing the dialog again does not add the rows twice.
    LVSkipped->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(Plan.skipped.size()));
    for (const SkippedItem &s : Plan.skipped) {
        auto *row = new QTreeWidgetItem;
        // A negative begin means the item has no date, so the cell stays empty instead of showing
        // a formatted negative value.
        row->setText(0, s.begin < 0 ? QString() : DateTimeToStr(s.begin));
        row->setText(1, s.title);
        row->setText(2, SkipReasonText(TextBase, s));
        // The tooltips give the full text where a narrow column cuts it off.
        row->setToolTip(1, s.title);
        row->setToolTip(2, row->text(2));
        rows.append(row);
    }
    // All rows are added in one call, after every row is built.
    LVSkipped->addTopLevelItems(rows);
    // Hidden when nothing was skipped, leaving only the counts and the buttons; adjustSize then
    // shrinks the dialog to fit.
    LVSkipped->setVisible(!rows.isEmpty());
    adjustSize();
}

} // namespace vostrel
