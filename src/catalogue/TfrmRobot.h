#pragma once
#include "catalogue/TBaseForm.h"
#include "server/RecordSet.h"

class QLineEdit;
class QTableView;
class TConnection;
class TGridModel;

// A search word as tb_robot stores it: upper case, "İĞŞıÇÖÜ" written "IGSICOU".
QString robotKelimesi(const QString &metin);

// "Robot Kelime Kayıtları": the search word corrections.
class TfrmRobot : public TBaseForm
{
    Q_OBJECT
public:
    explicit TfrmRobot(TConnection &conn, QWidget *parent = nullptr);

    QTableView *grdRobot = nullptr;
    TGridModel *grdRobotModel = nullptr; // qryRobot
    QLineEdit *edtDogru = nullptr;       // "Doğru Kelime"
    QLineEdit *edtYanlis = nullptr;      // "Yanlış Kelimeler"

    bool kayitVar() const override { return m_kayit.recordCount() > 0 && m_kayitNo > 0; }
    qint64 kayitNo() const { return m_kayitNo; }

public Q_SLOTS:
    void kayitEkle() override;
    void kayitSil() override;
    void kaydet() override;
    void vazgec() override;
    void edtDogruExit();
    void grdRobotDblClick();
    void listeyiAc();

private:
    void yazildi();
    TConnection &m_conn;
    TRecordSet m_kayit; // qryKayit: the edited record
    qint64 m_kayitNo = 0;
    QString m_dogru;    // d_kelime of the edited record
    void kayitYukle(const QString &sql, const QString &param, const QVariant &deger);
};
