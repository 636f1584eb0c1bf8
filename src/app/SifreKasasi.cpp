/*
 * Wraps the QtKeychain read, write and delete jobs in blocking calls. Each job runs through
 * calistir, which spins a local event loop until the job finishes or the five-second time-out
 * fires. yaz, oku and sil first ask kullanilabilir, which probes the store once with a read of a
 * fixed key and caches the answer (true or false) in m_kullanilabilir. When the store did not
 * answer, every later call returns at once without touching it.
 */
#include "app/SifreKasasi.h"
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

constexpr int ZamanAsimiMs = 5000;

// Runs a job to its end; NoBackendAvailable when the store does not answer in time.
QKeychain::Error calistir(QKeychain::Job &job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop dongu;
    // bitti tells a real finish apart from the time-out, since both quit the same loop.
    bool bitti = false;
    QObject::connect(&job, &QKeychain::Job::finished, &dongu, [&] {
        bitti = true;
        dongu.quit();
    });
    QTimer::singleShot(ZamanAsimiMs, &dongu, &QEventLoop::quit);
    job.start();
    // A job that finished during start() has already set bitti, and its quit came before exec.
    // Entering the loop then would only wait out the full time-out.
    if (!bitti)
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    // A time-out reads as NoBackendAvailable, the same answer as having no store.
    return bitti ? job.error() : QKeychain::NoBackendAvailable;
}

} // namespace

TSifreKasasi::TSifreKasasi(QString servis) : m_servis(std::move(servis)) {}

bool TSifreKasasi::kullanilabilir()
{
    if (!m_kullanilabilir) {
        // A read asks nothing of the user, unlike a write to a locked keyring.
        QKeychain::ReadPasswordJob job(m_servis);
        job.setKey(QStringLiteral("__deneme__"));
        const QKeychain::Error e = calistir(job);
        // EntryNotFound still counts as available, because the probe key need not exist; the store
        // only has to answer.
        m_kullanilabilir = e == QKeychain::NoError || e == QKeychain::EntryNotFound;
    }
    return *m_kullanilabilir;
}

bool TSifreKasasi::yaz(const QString &anahtar, const QString &sifre)
{
    if (!kullanilabilir())
        return false;
    QKeychain::WritePasswordJob job(m_servis);
    job.setKey(anahtar);
    job.setTextData(sifre);
    return calistir(job) == QKeychain::NoError;
}

std::optional<QString> TSifreKasasi::oku(const QString &anahtar)
{
    if (!kullanilabilir())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(m_servis);
    job.setKey(anahtar);
    if (calistir(job) != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool TSifreKasasi::sil(const QString &anahtar)
{
    if (!kullanilabilir())
        return false;
    QKeychain::DeletePasswordJob job(m_servis);
    job.setKey(anahtar);
    const QKeychain::Error e = calistir(job);
    // Deleting a key that was never stored counts as success.
    return e == QKeychain::NoError || e == QKeychain::EntryNotFound;
}
