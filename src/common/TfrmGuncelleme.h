#pragma once
#include "common/Guncelleme.h"
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The wizard "Program Güncelleme": checks the folder, fetches the information, downloads and
// verifies every file with progress, replaces them and starts the new program; the old files go
// back when the new program cannot be started.
class TfrmGuncelleme : public QDialog
{
    Q_OBJECT
public:
    // `istenen`: the version the company requires; none: any version newer than the running one.
    explicit TfrmGuncelleme(const Guncelleme::TAyar &ayar, std::optional<QString> istenen = std::nullopt,
                            QWidget *parent = nullptr);

    // Runs the update once; true when the new program is in place and was started.
    bool calistir();
    bool basarili() const { return m_basarili; }

    QLabel *lblAdim = nullptr;
    QProgressBar *prgIlerleme = nullptr;
    QPushButton *btnKapat = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    Guncelleme::TAyar m_ayar;
    std::optional<QString> m_istenen;
    bool m_basladi = false;
    bool m_basarili = false;
};
