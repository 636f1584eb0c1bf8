#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class QDialog;

// Sees Show/Hide of every modal dialog of the application: the first one opening calls
// `basladi(dialog)`, the last one closing `bitti()`. Installed on the application.
class TModalIzleyici : public QObject
{
public:
    TModalIzleyici(QObject *parent, std::function<void(QWidget *)> basladi, std::function<void()> bitti);
    bool acik = false; // watching at all

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::function<void(QWidget *)> m_basladi;
    std::function<void()> m_bitti;
    QList<QPointer<QDialog>> m_modaller;
    void degisti(QDialog *d, bool acildi);
};
