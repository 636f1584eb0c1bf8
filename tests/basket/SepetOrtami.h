#pragma once
// Shared fixtures of the basket tests: a copy of the demo company, a logged-in dealer or
// representative session, basket rows, and a procedure host that records the calls.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "session/MusteriYukle.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "companydb/CompanyDb.h"
#include "companydb/ProcedureHost.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

// Passes stored procedure calls on to the company's procedures and records them; a procedure
// named in `bozuk` fails instead of running.
class TKayitliProsedurler : public TProcedureHost
{
public:
    struct Cagri
    {
        QString ad;
        QVector<QVariant> args;
    };

    explicit TKayitliProsedurler(std::shared_ptr<TProcedureHost> asil) : m_asil(std::move(asil)) {}

    bool hasProcedure(const QString &name) const override { return m_asil->hasProcedure(name); }
    QStringList parameters(const QString &name) const override { return m_asil->parameters(name); }
    TProcedureResult call(TConnection &conn, const QString &name, const QVector<QVariant> &args) override
    {
        cagrilar.append({name, args});
        if (cagriOncesi)
            cagriOncesi(name);
        if (bozuk.contains(name, Qt::CaseInsensitive))
            throw TDbError(QStringLiteral("Prosedür çağrısı"), name, QStringLiteral("test: bozuk prosedür"));
        return m_asil->call(conn, name, args);
    }

    // Calls of one procedure, in order.
    QList<Cagri> cagrilari(const QString &ad) const
    {
        QList<Cagri> s;
        for (const Cagri &c : cagrilar)
            if (c.ad.compare(ad, Qt::CaseInsensitive) == 0)
                s.append(c);
        return s;
    }

    QList<Cagri> cagrilar;
    QStringList bozuk;
    // Runs before each call is passed on (the state the procedure will find).
    std::function<void(const QString &ad)> cagriOncesi;

private:
    std::shared_ptr<TProcedureHost> m_asil;
};

// A demo company copy with a data module; log in as a dealer or a representative, then work on
// db() with the session in `kullanici`.
class TSepetOrtami
{
public:
    static constexpr const char *Bayi = "120.01.001";
    static constexpr const char *Temsilci = "P01";

    TSepetOrtami()
    {
        sirket = dir.filePath(QStringLiteral("sirket.db"));
        demoSirketKopyala(sirket);
        ayarlar = std::make_unique<TProperties>(dir.filePath(QStringLiteral("Ayarlar.ini")));
        dm = std::make_unique<TDataListeModul>(*ayarlar, kullanici);
        dm->setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
    }

    TConnection &db() { return dm->dbSirket(); }

    // Dealer terminal: the customer logs in and works for itself.
    bool bayiGirisi(const QString &cari = QString::fromLatin1(Bayi), int terminal = 1)
    {
        kullanici = TProgramUser();
        kullanici.KullaniciKodu = cari;
        kullanici.TerninalNo = terminal;
        if (dm->KullaniciGirisTest(cari, QStringLiteral("1234"), false, 1) != GirisSonucu::Kabul)
            return false;
        MusteriYukle(db(), kullanici, cari, terminal);
        kaydet();
        return true;
    }

    // Representative (P01 is a field representative, OFIS an office user) working for `cari`.
    bool temsilciGirisi(const QString &kod = QString::fromLatin1(Temsilci), const QString &cari = QString::fromLatin1(Bayi),
                        int terminal = 1)
    {
        kullanici = TProgramUser();
        kullanici.KullaniciKodu = kod;
        kullanici.TerninalNo = terminal;
        if (dm->KullaniciGirisTest(kod, QStringLiteral("1234"), false, 0) != GirisSonucu::Kabul)
            return false;
        MusteriYukle(db(), kullanici, cari, terminal);
        kaydet();
        return true;
    }

    // The first n stock codes of the catalogue that have a list price.
    QStringList stokKodlari(int n)
    {
        const TRecordSet r = openQuery(db(), QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT :N"),
                                       {{QStringLiteral("N"), n}});
        QStringList s;
        for (int i = 0; i < r.recordCount(); ++i)
            s << r.cell(i, 0).toString();
        return s;
    }

    // A basket row of the session's customer as `yazan` writes it (default: the session user).
    qint64 sepeteKoy(const QString &stok, double miktar, int onay = 1, const TProgramUser *yazan = nullptr)
    {
        const TProgramUser &u = yazan ? *yazan : kullanici;
        TQuery q(db());
        q.setSql(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
                                "terminal_no, cep_isk, kayit_id, sp_not, sp_onay, kayit_zamani) VALUES (:cari, :stok, "
                                ":miktar, :pm, :pk, :tn, 0, :kayit, '', :onay, GETDATE())"));
        q.setParam(QStringLiteral("cari"), kullanici.CariKodu);
        q.setParam(QStringLiteral("stok"), stok);
        q.setParam(QStringLiteral("miktar"), miktar);
        q.setParam(QStringLiteral("pm"), u.Plasiyermi);
        q.setParam(QStringLiteral("pk"), u.PlasiyerKodu.isNull() ? QString("") : u.PlasiyerKodu);
        q.setParam(QStringLiteral("tn"), u.TerninalNo);
        q.setParam(QStringLiteral("kayit"), u.temsilciMi() ? u.PlasiyerKodu : u.CariKodu);
        q.setParam(QStringLiteral("onay"), onay);
        q.execute();
        return openQuery(db(), QStringLiteral("SELECT MAX(inckeyno) FROM tb_sepet")).cell(0, 0).toLongLong();
    }

    qint64 sayi(const QString &sql, TParams p = {}) { return openQuery(db(), sql, p).cell(0, 0).toLongLong(); }

    QTemporaryDir dir;
    QString sirket;
    std::unique_ptr<TProperties> ayarlar;
    TProgramUser kullanici;
    std::unique_ptr<TDataListeModul> dm;
    std::shared_ptr<TKayitliProsedurler> prosedurler;

private:
    // The company's procedures behind a recorder, on the session's connection.
    void kaydet()
    {
        prosedurler = std::make_shared<TKayitliProsedurler>(companyProcedures());
        db().setProcedureHost(prosedurler);
    }
};
