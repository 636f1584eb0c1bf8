#pragma once
#include "orders/SiparisDetay.h"
#include "orders/SiparisDetayDurumu.h"
#include "server/RecordSet.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class TErpOturumu;
class TGridModel;

// "Sipariş Detay": one saved order for the users who process orders. The window opens an ERP
// session at its start and holds it until it closes (released on every way out); it proposes
// the ERP document number, shows the customer's balance and the order's margin grade, changes a
// line's quantity or deletes a line (the header's totals follow), clears the order for
// accounting, deletes it, or transfers it into the ERP.
class TFrmSiparisDetay : public QDialog
{
    Q_OBJECT
public:
    TFrmSiparisDetay(const TSiparisOrtami &ortam, qint64 siparisNo, QWidget *parent = nullptr);
    ~TFrmSiparisDetay() override;

    // The start sequence; false when it failed (the message was shown, the session released):
    // the window is then not to be shown.
    bool baslat();
    // Opens the window for an order, modal.
    static void goster(const TSiparisOrtami &ortam, qint64 siparisNo, QWidget *parent);

    // The aging report for an account and its debt; set by the program (the finance pages).
    static std::function<void(QWidget *, const QString &cariKodu, double borc)> yaslandirmaRaporu;

    qint64 SiparisNo() const { return m_siparisNo; }
    bool KosuluygulamasiVarMi() const { return m_kosulVar; }
    const TRecordSet &qrySiparis() const { return m_baslik; }
    const TRecordSet &qrySiparisDetay() const { return m_kalemler; }
    // The state the transfer reads.
    TSiparisDetayDurumu durum();

    // Sipariş Bilgileri
    QLineEdit *edtSiparis, *edtCariKodu, *edtCariIsim, *edtTarih, *edtPlasiyer, *edtPlasiyerKodu, *edtNot,
        *edtSevkTipi, *edtSevkFirma;
    // Finans
    QLineEdit *numBorc, *numAlacak, *numBakiye, *edtPuan;
    QPushButton *btnRehber;
    // Netsis Bilgi Ekranı
    QLineEdit *edtSiparisNo;
    QDateEdit *dtSipTarih;
    QCheckBox *chkBasim;
    QLabel *lblPlasiyerKodu;
    QComboBox *cmbPlasiyerKodu;
    // Cevap
    QTextEdit *edtCevap;
    // Alt Toplamlar
    QLineEdit *edtBrutTutar, *edtIskonto, *edtAraToplam, *edtKdv, *edtGenelToplam;
    // Lines
    QTableView *grdSiparisDetay;
    TGridModel *grdSiparisDetayModel;
    QLabel *lblTutar, *lblIskontoluTutar, *lblKdvTutar;
    QAction *mnSatirSil;
    QPushButton *btnTicari, *btnSiparisSil, *btnMuhasebeOnay;

public Q_SLOTS:
    void actTicariExecute();
    void actSiparisSilExecute();
    void actMuhasebeOnayExecute();
    void btnRehberClick();
    void mnSatirSilClick();
    void satirCiftTiklandi();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void basligiAc();
    void kalemleriAc();
    void bakiyeHesapla();
    void puanHesapla();
    void numaraIste();
    int odakSatiri() const;
    QVariant kalemDegeri(int satir, const char *alan) const;
    double baslikSayisi(const char *alan) const;
    QString baslikMetni(const char *alan) const;
    void kapat();
    // The order and one of its lines as shown, for a change that must find them unchanged.
    SiparisDetay::TSatirKopyasi satirKopyasi(int satir) const;
    // Header, lines, totals and grade read again (after a change, or a refusal because another
    // user changed the order).
    void yenidenAc();

    TSiparisOrtami m_ortam;
    qint64 m_siparisNo;
    std::unique_ptr<TErpOturumu> m_erp;
    int m_belge = -1;
    bool m_kosulVar = false;
    TRecordSet m_baslik;
    TRecordSet m_kalemler;
    bool m_kalemlerAcik = false;
};
