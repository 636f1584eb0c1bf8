#pragma once
#include "basket/SepetHesap.h"
#include "basket/SiparisGonder.h"
#include "catalogue/TCalismaSayfasi.h"
#include "server/GridModel.h"

#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class TConnection;
class TfrmSiparisBilgi;
class TProgramUser;
class TProperties;
class TQuery;
class TSepetAltBilgi;
struct TKolonAyarlari;

// A read-only amount box of the totals: right-aligned, "#,##0.00".
class TTutarKutusu : public QLineEdit
{
    Q_OBJECT
public:
    explicit TTutarKutusu(QWidget *parent = nullptr);
    double deger() const { return m_deger; }
    void setDeger(double deger);

private:
    double m_deger = 0;
};

// The basket grid: ap_Sepet's columns, the approval tick as the only editable cell, campaign
// rows, balance colours and the equivalents hint.
class TSepetGridModel : public TGridModel
{
    Q_OBJECT
public:
    explicit TSepetGridModel(QObject *parent = nullptr);

    static QVector<TGridColumn> sutunlar();

    QColor kampanyaRengi = QColor(198, 255, 198);
    // Rows whose stock card no longer exists (STOK_YOK = 1).
    QColor stokYokRengi = QColor(192, 48, 48);
    // A tick set or cleared in the grid: row and the new sp_onay value (1/0).
    std::function<void(int row, int onay)> onayDegisti;
    // Row that the indicator column marks (-1: none).
    int gostergeSatiri = -1;

    // Field value of a row, case-insensitive; invalid when the result lacks the field.
    QVariant alan(int row, const QString &field) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// The basket page (tabSepet): the customer's basket rows from ap_Sepet with their totals, the
// approval ticks, deleting rows or the whole basket (each deleted row logged), the order note
// and "Sipariş Gönder".
class TSepetSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TSepetSayfasi(QWidget *parent = nullptr);
    ~TSepetSayfasi() override;

    // Page head.
    QGroupBox *rdoSepet = nullptr; // "Kullanıcı Sepeti" (0) / "Tüm Sepet" (1)
    QCheckBox *chkSepetOnay = nullptr;
    // The list.
    QTableView *grdSepetView = nullptr;
    TSepetGridModel *grdSepetModel = nullptr;
    QMenu *mnuSepet = nullptr;
    QAction *SattrSil1 = nullptr;
    QAction *MiktarDeitir1 = nullptr;
    QAction *mmStokKoduKopyalaSpt = nullptr;
    QAction *mnItemSepet_Excel = nullptr;
    // "Alt Toplamlar".
    TTutarKutusu *numBrutTutar = nullptr;
    TTutarKutusu *numIskonto = nullptr;
    TTutarKutusu *numAraToplam = nullptr;
    TTutarKutusu *numKDV = nullptr;
    TTutarKutusu *numGenelToplam = nullptr;
    TTutarKutusu *numSatirIskTutar = nullptr; // hidden: the sum of the line discounts
    // "Notlar" and "İşlem".
    QTextEdit *edtNot = nullptr;
    QPushButton *btnHemenGonder = nullptr;
    QPushButton *btnSepetSil = nullptr;
    // The customer's account under the totals.
    QFrame *pnlHesap = nullptr;
    QLabel *lblHesap = nullptr;
    QPushButton *btnHesapGoster = nullptr; // behind the finance password: asks it, then shows

    static constexpr int NotUzunlugu = SiparisNotUzunlugu;

    // The session the page works in. Until this is called the page runs nothing.
    void kur(TConnection &conn, TProgramUser &user, const TProperties &ayarlar);

    bool girisVar() const { return m_girisVar; }
    // The list was opened successfully and not closed since.
    bool listeAcik() const { return m_acik; }
    bool listeDolu() const;
    // 0 "Kullanıcı Sepeti", 1 "Tüm Sepet".
    int sepetSecimi() const;
    void setSepetSecimi(int index);
    bool tumSepet() const { return sepetSecimi() == 1; }

    double brutTutar() const;
    double iskonto() const;
    double araToplam() const;
    double kdv() const;
    double genelToplam() const;
    double satirIskTutar() const;

    // Footer text under the column of `alan` (row count or the ticked rows' sum of that
    // column), empty when none.
    QString altBilgi(const QString &alan) const;
    // Width the footer text under `alan` needs; the page widens the column to at least that.
    int altBilgiGenisligi(const QString &alan) const;

    // The account as last read for the strip, and its text.
    const THesapDurumu &hesap() const { return m_hesap; }
    QString hesapMetni() const;
    // Reads the customer's account again (page shown, customer changed, after a send) and shows
    // it; a failing read leaves a note in the strip, never an error.
    void hesapYenile();

    // Select "Tüm Sepet", open the basket and tell whether it has a row; any error answers false.
    bool sepetteSatirVar();

    // The seven discount captions (ISK1NAME..ISK7NAME); an empty name keeps the caption.
    void iskontoBasliklari(const QStringList &adlar);
    // The user's column switches that concern the basket columns.
    void kolonAyarlariniUygula(const TKolonAyarlari &ayar);

    // Hooks towards the rest of the program; each may be empty.
    // The add-to-basket entry for a stock code, source "sepet"; the basket reopens afterwards.
    std::function<void(const QString &stokKodu)> sepetGirisi;
    // The equivalents ordering window for muadil_kod, told which of stok_durum, stok_durum1,
    // stok_durum2, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2 are visible; the basket reopens afterwards.
    std::function<void(const QString &muadilKod, const std::array<bool, 6> &gorunur)> muadilIstendi;
    // Before an order is sent: reload the session's customer. Empty: loaded here from the server.
    std::function<void()> musteriYenile;
    // The overdue-debt warning during a send; it only informs.
    std::function<void()> vadeUyarisi;
    // Shows the shipping dialog; true when it closed with "Tamam". Empty: shown modally.
    std::function<bool(TfrmSiparisBilgi &)> sevkBilgisiSor;

public Q_SLOTS:
    // ap_Sepet with the totals; the focused row is kept.
    void actSepetOpen();
    // The reload other features ask for.
    void sepetYenile();
    // Sets the five visible totals to 0.
    void actSepetAltBosalt();
    // "Tüm Sepeti Sil".
    void actSepetSil();
    // "Satır Sil" on the focused row.
    void satirSil();
    // "Miktar Değiştir": the entry dialog for the focused row.
    void miktarDegistir();
    // "Stok Kodu Kopyala": the focused cell as text.
    void stokKoduKopyala();
    // "Excel'e Aktar".
    void excelAktar();
    // "Tümünü Seç" / "Tümünü Boşalt" after the check box changed.
    void chkSepetOnayClick();
    // Stores one row's tick at once and reopens the list.
    void onayDegistir(int row, int onay);
    void grdSepetDblClick(const QModelIndex &index);
    // "Sipariş Gönder".
    void actHemenSiparis();

protected:
    // Reloads the basket each time the page comes up, once a login was accepted.
    void showEvent(QShowEvent *e) override;

private:
    bool m_girisVar = false;
    bool m_acik = false;
    bool m_gonderiliyor = false;
    TConnection *m_conn = nullptr;
    TProgramUser *m_user = nullptr;
    const TProperties *m_ayarlar = nullptr;
    std::unique_ptr<TQuery> m_qrySepet;
    QButtonGroup *m_rdo = nullptr;
    TSepetAltBilgi *m_altBilgi = nullptr;

    THesapDurumu m_hesap;
    QString m_hesapCari;      // whose account m_hesap is
    bool m_hesapIzin = false; // the finance password was given for m_hesapCari
    bool m_hesapHata = false;
    void hesapGoster();

    int odakSatiri() const;
    void satirLoguYaz(int row);
    // Deletes the row by its key and logs it when it was there; false when it was gone.
    bool satirSilVeLogla(int row);
};
