#pragma once
#include "basket/SepeteEkle.h"

#include <QDialog>
#include <QLineEdit>
#include <QPoint>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The quantity box: whole units, typed text kept as typed (a spin box would drop or rewrite
// what it does not accept: "2,5" became 25, "-5" became 5). The closing rules read it.
class TMiktarKutusu : public QLineEdit
{
    Q_OBJECT
public:
    explicit TMiktarKutusu(QWidget *parent = nullptr);
    // The quantity shown, with thousands separators.
    void setValue(int deger);
    // The typed quantity; 0 when the text is not a valid quantity (see gecerli()).
    int value() const;
    bool gecerli() const;
};

// "Sipariş Ekle": one item into the customer's basket, or a new quantity for its basket row.
// Frameless, centred, dragged by its background; the upper panel only shows the item.
class TfrmSiparisEkle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSiparisEkle(const TSepetBaglami &baglam, QWidget *parent = nullptr);

    // Fills the controls from the priced stock object and looks the item up in the basket (an
    // item already there, opened from a list, is announced first). Call before showing.
    void hazirla();

    // True once the basket row was written.
    bool yazildi() const { return m_yazildi; }
    // The quantity change found no row to change (sent or deleted at another terminal).
    bool satirBulunamadi() const { return m_satirYok; }
    // The row the last accepted close wrote.
    const TSepetSatiri &yazilanSatir() const { return m_satir; }

    QLabel *lblSepet = nullptr;
    QWidget *pnlUst = nullptr;
    QWidget *pnlAlt = nullptr;
    QLabel *lblStok = nullptr;
    QLineEdit *edtStokKodu = nullptr;
    QLineEdit *edtStokAdi = nullptr;
    QLabel *lblListeFiyat = nullptr;
    QLineEdit *numListeFiat = nullptr;
    QLabel *lblNetFiyat = nullptr;
    QLineEdit *numNetFiat = nullptr;
    QLabel *lblKDVliNetFiyat = nullptr;
    QLineEdit *numKDVliNetFiyat = nullptr;
    QComboBox *cmbDurum = nullptr;
    QLineEdit *numMinSiparis = nullptr;
    QWidget *pnlKoli = nullptr;
    QLineEdit *numKoli = nullptr;
    TMiktarKutusu *numMiktar = nullptr;
    QLabel *lblCep = nullptr;
    QDoubleSpinBox *numCepIsk = nullptr;
    QLabel *lblFiyat = nullptr;
    QDoubleSpinBox *numFiyat = nullptr;
    QLabel *lblNOT = nullptr;
    QLineEdit *edtNot = nullptr;
    QWidget *pnlResim = nullptr;
    QToolButton *btnResim = nullptr;
    QPushButton *btnSepeteEkle = nullptr;
    QPushButton *btnIptal = nullptr;

    // Whether the price and note rows are shown (a hidden field's row is hidden with its label).
    bool satirGorunur(QWidget *alan) const;
    bool iskontoGorunur() const;

public Q_SLOTS:
    // The closing rules; writes the row and closes, or keeps the dialog open.
    void btnSepeteEkleClick();
    void btnIptalClick();
    // Leaving the discount box sets the price box and the other way round.
    void numCepIskExit();
    void numFiyatExit();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    TSepetBaglami m_b;
    QFormLayout *m_ustForm = nullptr;
    QFormLayout *m_altForm = nullptr;
    int m_koliAdedi = 0;
    QString m_birim;
    bool m_yazildi = false;
    bool m_satirYok = false;
    TSepetSatiri m_satir;
    QPoint m_surukleme;
    bool m_suruklen = false;

    void satirGoster(QFormLayout *form, QWidget *alan, bool gorunur);
    void miktarOdakla();
};
