#pragma once
#include "SiparisDetayDurumu.h"
#include "server/RecordSet.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TErpOturumu;
class TGridModel;

// The open ERP order lines of a customer (or of one ERP order), as the waybill and the line
// closing windows list them: the upper panel with the order number and customer boxes and their
// lookups, the request check box, and the multi-selection grid. The lower panel is the
// subclass's. Each window holds its own ERP session for its lifetime.
class TSiparisSatirPenceresi : public QDialog
{
    Q_OBJECT
public:
    enum class Liste { Cari, Istek, Belge };

    TSiparisSatirPenceresi(const TSiparisOrtami &ortam, QWidget *parent);
    ~TSiparisSatirPenceresi() override;

    // Creates the ERP kernel and opens the company, reads the branch parameter; on failure shows
    // the message and answers false (the window is not shown then).
    virtual bool baslat();

    // Loads a customer's open lines as after typing the code (the request workflow and the
    // transfer open the window so): the check box as given, the customer checked, the lines read.
    void musteriYukle(const QString &cariKodu, bool istekler);

    QLineEdit *edtBelgeNo;
    QPushButton *btnBelgeRehber;
    QLineEdit *edtCariKodu;
    QPushButton *btnCariRehber;
    QPushButton *btnStokGetir;
    QCheckBox *chkSiparisBakiyeIslem;
    QTableView *grdSiparis;
    TGridModel *grdSiparisModel;

    bool listeAcik() const { return m_listeAcik; }
    const TRecordSet &liste() const;
    // Selected rows of the record set, in selection order.
    QList<int> seciliSatirlar() const;
    // Selects record-set rows (tests and the request workflow).
    void satirlariSec(const QList<int> &satirlar);

    // The list statement of a variant, for the waybill (kapatma false) or the closing window.
    static QString listeSql(Liste liste, bool kapatma);

public Q_SLOTS:
    void stokGetir();

protected:
    TSiparisOrtami m_ortam;
    std::unique_ptr<TErpOturumu> m_erp;
    bool m_kosulParametresi = false; // branch parameter C_YEDEK16 = "E"
    bool m_listeAcik = false;
    TRecordSet m_kart;               // last customer card read (ISKOSUL, CARI_KOD, PLASIYER_KODU)

    virtual bool kapatmaPenceresi() const = 0;
    virtual void listeYuklendi() {}
    virtual void secimDegisti() {}
    virtual void belgeNoKontrol();   // leaving "Sipariş No"
    bool cariKontrol();              // leaving "Cari Kodu": the card exists
    void listeyiKapat();
    void formuSifirla();
    void erpAc();

    QWidget *m_ustPanel;
    QWidget *m_altPanel;
};
