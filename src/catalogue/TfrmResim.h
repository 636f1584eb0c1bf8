#pragma once
#include <QDialog>
#include <QImage>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TConnection;

// Loads a stored picture by its type ("BMP", "JPG", "PNG", upper case). Another type gives a
// null image and true; content that does not match its type gives false.
bool resimYukle(const QString &uzanti, const QByteArray &bilgi, QImage &resim);

// One picture in a tab: fitted into the tab, a click toggles natural size.
class TResimKutusu : public QWidget
{
    Q_OBJECT
public:
    explicit TResimKutusu(const QImage &resim, QWidget *parent = nullptr);
    bool gerilmis = true;
    const QImage &resim() const { return m_resim; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QImage m_resim;
};

// "Stok Resim": all pictures of one stock, one tab each ("Resim 1", ...).
class TfrmResim : public QDialog
{
    Q_OBJECT
public:
    TfrmResim(TConnection &conn, const QString &sStok, const QString &sIsim, QWidget *parent = nullptr);

    QLineEdit *edtStokKodu = nullptr;
    QLineEdit *edtStokAdi = nullptr;
    QTabWidget *pgcResim = nullptr;
    QPushButton *btnTamam = nullptr;

    // The query of the pictures: type and content of each row.
    static const QString Sql;

    // Modal window for a stock.
    static void goster(TConnection &conn, const QString &sStok, const QString &sIsim, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    QPoint m_surukle;
    QWidget *m_ust = nullptr;
};
