#pragma once
#include "finance/VadeHesabi.h"
#include <QDialog>

class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TGridModel;

// "Vade Tarihi Hesaplama": amounts with due dates, their running total, the weighted average
// days from the base date and the average due date. Local data only.
class TFrmVade : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmVade(QWidget *parent = nullptr);

    QDateEdit *dtBAZ = nullptr;
    QDateEdit *dtVade = nullptr;
    QDoubleSpinBox *numTutar = nullptr;
    QTableView *grdVade = nullptr;
    TGridModel *grdVadeModel = nullptr;
    QLineEdit *numOrtGun = nullptr;
    QDateEdit *dtOrtVade = nullptr;
    QLineEdit *numToplam = nullptr;
    QPushButton *btnAdatDegistir = nullptr, *btnTemizle = nullptr, *btnKapat = nullptr;

    const TVadeHesabi &hesap() const { return m_hesap; }

    // The window's procedures, as the focus and the buttons run them.
    void numTutarExit();       // add a row
    void satirSil(int satir);  // "Satır Sil"
    void btnAdatDegistirClick();
    void dtBAZExit();
    void btnTemizleClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void tabloyuGoster();
    void ozetGoster(int toplamGun, const QDate &ortVade, double toplam);
    TVadeHesabi m_hesap;
    bool m_bazDegisiyor = false;
};
