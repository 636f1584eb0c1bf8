#pragma once
#include <QHash>
#include <QWidget>

class QTableView;
class TGridModel;

// The footer row under a list: each column's footer (sum or count of TGridModel) under that
// column, following the column widths and the horizontal scrolling.
class TGridAltligi : public QWidget
{
    Q_OBJECT
public:
    TGridAltligi(QTableView *liste, TGridModel *model, QWidget *parent = nullptr);

    // The text under a visible column (what is painted there).
    QString metin(int kolon) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QTableView *m_liste;
    TGridModel *m_model;
};

// A read-only list of the shared grid model with its footer row underneath, in one widget.
QWidget *altlikliListe(QWidget *parent, QTableView *liste, TGridModel *model, TGridAltligi **altlik = nullptr);
