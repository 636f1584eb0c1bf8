#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataListeModul;
class TProgramUser;
class TProperties;
class TSifreKasasi;

// The modal login window. Leaves two flags for the main window: login accepted, and whether the
// password must be changed first.
class TfrmGirisEkrani : public QDialog
{
    Q_OBJECT
public:
    TfrmGirisEkrani(TProperties &ayarlar, TDataListeModul &dm, TProgramUser &kullanici, TSifreKasasi &kasa,
                    QWidget *parent = nullptr);

    bool girisKabul() const { return m_girisKabul; }
    bool sifreDegisimZorunlu() const { return m_sifreZorunlu; }

    QLineEdit *edtKullaniciKodu;
    QLineEdit *edtKullaniciSifre;
    QCheckBox *chkLocal;
    QCheckBox *chkSifre;
    QPushButton *btnEvet;
    QPushButton *btnHayir;
    QLabel *lblPortKontrol;
    QLabel *LinkLabel;
    QLabel *ImageLogo;
    QLabel *lblVersiyon;
    QLabel *lblBaslik;
    QLabel *lblKasa;
    // Only for the embedded demo, which has no installation settings: who logs in, on which terminal.
    QComboBox *cmbGirisSekli;
    QSpinBox *spnTerminal;

    int fGirisSekli = 1;

public Q_SLOTS:
    void btnHayirClick();
    void lblPortKontrolClick();
    void LinkLabelClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TProperties &m_ayarlar;
    TDataListeModul &m_dm;
    TProgramUser &m_kullanici;
    TSifreKasasi &m_kasa;
    bool m_girisKabul = false;
    bool m_sifreZorunlu = false;
    bool m_kontrolEdiliyor = false;
    bool m_gosterildi = false;
    bool m_demo = false;

    void FormCreate();
    void FormShow();
    bool FormCloseQuery(int sonuc);
    void FormClose();
    void resimYukle();
    QString ayarDosyasi() const;
};
