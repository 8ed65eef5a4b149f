#pragma once

// "BAKİYE TOPLAMLARI": the grand totals of the account ledger per currency, and the same split by account type
// and record state, with a print of the split.

#include "core/listeformu.h"

#include <functional>
#include <memory>

class QAction;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace accounts {

class TfrmCariBakiyeTop : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmCariBakiyeTop(QWidget *owner = nullptr);
    ~TfrmCariBakiyeTop() override;

    ui::DataGrid *grCariBakiyeTopDBTableView1, *grMusTipTopDBTableView1;
    QAction *barYeni, *barKapat;

    // Reads both queries (what showing the window does).
    void sorgulariAc();
    void barYenileClick() override { sorgulariAc(); }
    void barYeniClick();

    // The print preview of the lower grid; tests write a PDF instead.
    static std::function<void(ui::DataGrid &)> onizle;

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_top, m_tip;
};

extern TfrmCariBakiyeTop *frmCariBakiyeTop;

// The account list's "Bakiye": a new window owned by `owner` on every call, shown modeless.
TfrmCariBakiyeTop *cariBakiyeTopAc(QWidget *owner);

} // namespace accounts
