#pragma once
#include <QWidget>

class QLabel;

// Waiting window: a small borderless box with "Lütfen Bekleyin..." over everything, shown while
// the login is checked and during long operations. One lives for the whole program.
class TfrmPreloader : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget *parent = nullptr);
    ~TfrmPreloader() override;

    // The program's waiting window (the last one created), or null.
    static TfrmPreloader *aktif();
    // Shows the waiting window centred and paints it at once, before the long work starts.
    static void goster();
    static void gizle();
    // Second, smaller line under the main text (the step of a long preparation); empty text
    // removes it and the window returns to its normal size.
    static void adimGoster(const QString &text);

    QLabel *lblBekle() const { return m_lblBekle; }
    QLabel *lblAdim() const { return m_lblAdim; }

    void gosterSimdi();
    void adimYaz(const QString &text);

private:
    void ortala();

    QLabel *m_lblBekle = nullptr;
    QLabel *m_lblAdim = nullptr;
};
