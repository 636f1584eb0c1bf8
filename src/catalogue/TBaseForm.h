#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;

// Base of the simple record-editing windows: the "İşlemler" panel with "Kayıt Ekle", "Kayıt Sil",
// "Kaydet" and "Vazgeç", whose states follow the edited record; Enter moves to the next control.
class TBaseForm : public QDialog
{
    Q_OBJECT
public:
    // State of the edited record (the record query).
    enum Durum { Kapali, Gezinme, Duzenleme, Ekleme };

    explicit TBaseForm(QWidget *parent = nullptr);

    QGroupBox *pnlIslemler = nullptr;
    QPushButton *btnKayitEkle = nullptr;
    QPushButton *btnKayitSil = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    Durum durum() const { return m_durum; }
    // There is a current record to delete.
    virtual bool kayitVar() const = 0;

public Q_SLOTS:
    virtual void kayitEkle() = 0;
    virtual void kayitSil() = 0;
    virtual void kaydet() = 0;
    virtual void vazgec() = 0;

protected:
    void setDurum(Durum d);
    void dugmeleriGuncelle();
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    Durum m_durum = Kapali;
};
