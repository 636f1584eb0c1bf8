#pragma once
#include "basket/TekrarSiparis.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

// The review of a reorder: every line with today's price, stock state, the quantity that will go
// in and why it differs, the tick that decides whether it goes in, and for an item already in the
// basket what happens to that row.
class TTekrarSiparisModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The reason comes right after the name: it is what the window is for.
    enum Kolon { Ekle, StokKodu, StokAdi, Neden, Durum, EskiMiktar, Miktar, Sepette, Secim, NetFiyat, EskiNetFiyat, KolonSayisi };

    explicit TTekrarSiparisModel(QVector<TekrarSiparis::TPlanSatiri> plan, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QVector<TekrarSiparis::TPlanSatiri> &plan() const { return m_plan; }
    // The tick of a row that can go in; rows that cannot stay unticked.
    void isaretle(int row, bool ekle);
    // The texts of the basket-row choice, in the order of TMevcutSatir.
    static QStringList secimler();

private:
    QVector<TekrarSiparis::TPlanSatiri> m_plan;
};

class TfrmTekrarSiparis : public QDialog
{
    Q_OBJECT
public:
    TfrmTekrarSiparis(const QVector<TekrarSiparis::TPlanSatiri> &plan, const QString &baslik,
                      QWidget *parent = nullptr);

    const QVector<TekrarSiparis::TPlanSatiri> &plan() const { return grdSatirlarModel->plan(); }

    QLabel *lblBilgi = nullptr;
    QTableView *grdSatirlar = nullptr;
    TTekrarSiparisModel *grdSatirlarModel = nullptr;
    QPushButton *btnSepeteEkle = nullptr;
    QPushButton *btnVazgec = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
