#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TConnection;
class TProgramUser;

// "İstek Öneri Bildirimi": a request or suggestion to the distributor, written into
// TB_ISTEKSIKAYET for the working customer by the session's user. Enter in the text box adds no
// line; Escape and "İptal" close without writing.
class TfrmIstekSikayet : public QDialog
{
    Q_OBJECT
public:
    TfrmIstekSikayet(TConnection &conn, const TProgramUser &kullanici, QWidget *parent = nullptr);

    QPlainTextEdit *mmMesaj = nullptr;
    QPushButton *btnGonder = nullptr;
    QPushButton *btnIptal = nullptr;

public Q_SLOTS:
    // Empty text: "Mesaj Boş geçilemez" and the window stays. Otherwise the row is written and the
    // window closes; a failing insert goes to the error window and the window stays with the text.
    void btnGonderClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TConnection &m_conn;
    const TProgramUser &m_kullanici;
};
