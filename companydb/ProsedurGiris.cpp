// ap_LoginKontrol of the embedded company database.
//
// Answers (column SONUC):
//   0  accepted;
//   2  the user's definitions are faulty: unknown customer or representative code, a user that is
//      switched off (AKTIF 'H'), a representative of kind 3 or 4 without a customer account;
//   7  wrong password;
//   3  is never answered here: it reports that the maker's host cannot reach the company's main
//      server, a link the embedded database does not have.
// No row at all: the terminal has no password column (terminal outside 1-8) or its password was
// never set, i.e. the terminal settings are missing.
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"

namespace {

TProcedureResult sonuc(QStringList fields, QVector<QVariant> row)
{
    TRecordSet::Builder b(std::move(fields));
    b.addRow(std::move(row));
    TProcedureResult r;
    r.records = b.finish();
    r.hasRecords = true;
    return r;
}

TProcedureResult bos()
{
    TProcedureResult r;
    r.hasRecords = true;
    r.records = TRecordSet::Builder({QStringLiteral("SONUC")}).finish();
    return r;
}

TProcedureResult musteriGirisi(TConnection &c, const QString &kod, const QString &ozet, qint64 terminal)
{
    const QStringList alanlar = {"SONUC", "CARIDURUM", "PLSKODU", "IS_KARGOLIMIT"};
    if (terminal < 1 || terminal > 8)
        return bos();
    const QString sifreAlani = QStringLiteral("SIFRE%1").arg(terminal); // 1-8 only
    const TRecordSet rs = openQuery(
        c, QStringLiteral("SELECT CARI_DURUMU, PLASIYER_KODU, IS_KARGOLIMIT, %1 AS SIFRE FROM TB_CARISABIT WHERE CARI_KOD = :KOD")
               .arg(sifreAlani),
        {{"KOD", kod}});
    if (rs.isEmpty())
        return sonuc(alanlar, {2, QString(), QString(), 0});
    if (rs.asString("SIFRE").isEmpty())
        return bos();
    const int kod_ = rs.asString("SIFRE").compare(ozet, Qt::CaseInsensitive) == 0 ? 0 : 7;
    return sonuc(alanlar, {kod_, rs.asString("CARI_DURUMU"), rs.asString("PLASIYER_KODU"), rs.asInteger("IS_KARGOLIMIT")});
}

TProcedureResult temsilciGirisi(TConnection &c, const QString &kod, const QString &ozet)
{
    const QStringList alanlar = {"SONUC",      "KULLANICITIPI", "PLSKODU",     "PLSKISIT",
                                 "NETSISADI",  "NETSISFIFRE",   "ISK_ISACTIVE", "ISKKISIT_ISACTIVE"};
    const TRecordSet p = openQuery(c,
                                   "SELECT KULLANICITIPI, PLSKODU, PLSKISIT, CARI_KOD, NETSISADI, NETSISFIFRE, "
                                   "ISK_ISACTIVE, ISKKISIT_ISACTIVE, AKTIF, SIFRE FROM TB_PLASIYER "
                                   "WHERE PLASIYER_GIRIS_KODU = :KOD",
                                   {{"KOD", kod}});
    auto satir = [&](int s) {
        if (p.isEmpty())
            return QVector<QVariant>{s, 0, QString(), QString(), QString(), QString(), 0, 0};
        return QVector<QVariant>{s,
                                 p.asInteger("KULLANICITIPI"),
                                 p.asString("PLSKODU"),
                                 p.asString("PLSKISIT"),
                                 p.asString("NETSISADI"),
                                 p.asString("NETSISFIFRE"),
                                 p.asInteger("ISK_ISACTIVE"),
                                 p.asInteger("ISKKISIT_ISACTIVE")};
    };
    if (p.isEmpty() || p.asString("AKTIF") == QLatin1String("H"))
        return sonuc(alanlar, satir(2));
    QString kayitli = p.asString("SIFRE");
    const qint64 tip = p.asInteger("KULLANICITIPI");
    if (tip == 3 || tip == 4) {
        // These kinds keep their password on their customer account.
        const TRecordSet cari = openQuery(c, "SELECT SIFRE1 FROM TB_CARISABIT WHERE CARI_KOD = :KOD",
                                          {{"KOD", p.asString("CARI_KOD")}});
        if (p.asString("CARI_KOD").isEmpty() || cari.isEmpty())
            return sonuc(alanlar, satir(2));
        kayitli = cari.asString("SIFRE1");
    }
    return sonuc(alanlar, satir(kayitli.compare(ozet, Qt::CaseInsensitive) == 0 && !kayitli.isEmpty() ? 0 : 7));
}

} // namespace

void girisProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    p.add(QStringLiteral("ap_LoginKontrol"), {"GIRISKODU", "PASS", "TERMINALNO", "ISPLASIYER", "ISKONTROL"},
          TEmbeddedProcedures::Reads, [](TConnection &c, const TProcArgs &a) {
              const QString kod = a.text("GIRISKODU").trimmed();
              if (a.flag("ISPLASIYER"))
                  return temsilciGirisi(c, kod, a.text("PASS"));
              return musteriGirisi(c, kod, a.text("PASS"), a.integer("TERMINALNO"));
          });
}
