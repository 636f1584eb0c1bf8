#pragma once
#include "server/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class TConnection;
class TGridModel;

// Group maintenance of the equivalents and the complements: which tables and keys, and the
// save and delete rules, without a window.
class TGrupTanimi
{
public:
    enum Tur { Muadil, Tamamlayici };
    TGrupTanimi(TConnection &conn, Tur tur);

    Tur tur() const { return m_tur; }
    TConnection &baglanti() { return m_conn; }
    QString anahtar() const;     // muadil_id / tamamlayici_id
    QString grupTablosu() const; // tb_muadil_urun / tb_tamamlayici_urun
    QString uyeTablosu() const;  // ..._urundetay

    TRecordSet gruplar();                // by name
    TRecordSet uyeler(qint64 grup);      // rows of the member table
    TRecordSet uyeAdlari(qint64 grup);   // key, stok_kodu, Stok_adi
    // Name of a member from the name list; empty when it is not there.
    static QString uyeAdi(const TRecordSet &adlar, const QString &stokKodu);

    // Saves a group (0: new); false without writing when the name is empty. Gives the key.
    bool grupKaydet(qint64 &grup, const QString &aciklama);
    // Saves a member (inckeyno 0: new); false when the code is empty or no stock card has it.
    bool uyeKaydet(qint64 grup, qint64 inckeyno, const QString &stokKodu);
    bool stokVar(const QString &stokKodu);
    // A group goes with its members.
    void grupSil(qint64 grup);
    void uyeSil(qint64 inckeyno);

private:
    TConnection &m_conn;
    Tur m_tur;
};

// "Muadil Stok Tanımlama" / "Tamamlayıcı Grup Stok Tanımlama": groups above, their members below.
// Each list has a new-item row, a navigator (insert, append, delete, edit, post, cancel; the
// members have no append) and a lookup button.
class TfrmGrupTanim : public QDialog
{
    Q_OBJECT
public:
    TfrmGrupTanim(TConnection &conn, TGrupTanimi::Tur tur, QWidget *parent = nullptr);

    enum Durum { Gezinme, Ekleme, Duzenleme };

    QLineEdit *edtGrup = nullptr;     // the group being written ("Yeni Kayıt Ekleyiniz..")
    QToolButton *btnGrupRehber = nullptr;
    QTableView *grdGrup = nullptr;
    TGridModel *grdGrupModel = nullptr;
    QLineEdit *edtStokKodu = nullptr; // the member being written ("Yeni Kayıt Ekleyiniz...")
    QToolButton *btnStokRehber = nullptr;
    QTableView *grdUye = nullptr;
    TGridModel *grdUyeModel = nullptr;
    // Navigators: insert, append, delete, edit, post, cancel (members: no append).
    QToolButton *btnGrupEkle = nullptr, *btnGrupSonaEkle = nullptr, *btnGrupSil = nullptr, *btnGrupDuzenle = nullptr,
                *btnGrupKaydet = nullptr, *btnGrupVazgec = nullptr;
    QToolButton *btnUyeEkle = nullptr, *btnUyeSil = nullptr, *btnUyeDuzenle = nullptr, *btnUyeKaydet = nullptr,
                *btnUyeVazgec = nullptr;

    Durum grupDurumu() const { return m_grupDurum; }
    Durum uyeDurumu() const { return m_uyeDurum; }
    qint64 seciliGrup() const; // 0 without a current group
    TGrupTanimi &tanim() { return m_tanim; }

public Q_SLOTS:
    void gruplariAc();
    void uyeleriAc();
    void grupEkle();
    void grupDuzenle();
    void grupKaydet();
    void grupVazgec();
    void grupSil();
    void uyeEkle();
    void uyeDuzenle();
    void uyeKaydet();
    void uyeVazgec();
    void uyeSil();
    void grupRehber();
    void stokRehber();

private:
    TGrupTanimi m_tanim;
    Durum m_grupDurum = Gezinme;
    Durum m_uyeDurum = Gezinme;
    TRecordSet m_adlar;
    void durumlariGoster();
    void grubaGit(qint64 grup);
};
