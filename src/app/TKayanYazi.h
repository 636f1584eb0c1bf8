#pragma once
#include <QWidget>

class QTimer;

// A line of text moving from right to left (the scrolling line above the search results).
// The scroll delay is the time between two steps of a few pixels.
class TKayanYazi : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Adim = 3; // pixels per step

    explicit TKayanYazi(QWidget *parent = nullptr);

    void setMetin(const QString &metin);
    QString metin() const { return m_metin; }
    void setGecikme(int ms);
    int gecikme() const;
    void baslat();
    void durdur();
    bool calisiyor() const;
    int konum() const { return m_x; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QString m_metin;
    QTimer *m_zaman;
    int m_x = 0;
    void adim();
};
