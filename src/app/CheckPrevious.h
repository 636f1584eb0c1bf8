#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QSharedMemory;
class QSystemSemaphore;
class QWidget;

// Single-instance check for copies started from the same program file.
//
// The instance record is 8 bytes of named shared memory: the owner (the process id here; the
// window handle on Windows) and the number of running copies. The name comes from the program's
// full path, so copies in different folders are independent. The owner also listens on a local
// socket of the same name; a copy that is turned away asks it, with the line "RAISE", to bring
// its main window to the front.
//
// One object lives for the whole process (owned by main): its destructor takes the process out
// of the count again.
class CheckPrevious : public QObject
{
    Q_OBJECT
public:
    // programYolu empty: this program's own file.
    explicit CheckPrevious(const QString &programYolu = QString(), QObject *parent = nullptr);
    ~CheckPrevious() override;

    // True when enough copies already run and this one must stop (the first copy has then been
    // asked to come to the front). Throws std::runtime_error when the record cannot be made.
    bool kontrol(int maxKopya = 1);

    // Window to restore, raise and activate when another copy asks for it.
    void setAnaPencere(QWidget *pencere);

    bool sayildi() const { return m_sayildi; }
    // After a refusal: the running copy got the request to come to the front (and says itself
    // that the program runs), so this one can end at once without a window.
    bool devredildi() const { return m_devredildi; }
    QString anahtar() const { return m_anahtar; }

    // Key of the record, the lock and the local socket for a program file.
    static QString anahtarOlustur(const QString &programYolu);

Q_SIGNALS:
    // Another copy asked this one to come to the front (after the window was raised).
    void oneGetirIstendi();

private:
    struct Kayit
    {
        quint32 sahip;
        qint32 adet;
    };

    void kayitTut(Kayit *k);
    void dinle();
    void istekOku();
    void oneGetir();
    void birak();

    QString m_anahtar;
    QString m_programYolu;
    std::unique_ptr<QSystemSemaphore> m_kilit;
    std::unique_ptr<QSharedMemory> m_bellek;
    QLocalServer *m_sunucu = nullptr;
    QPointer<QWidget> m_pencere;
    bool m_sayildi = false;
    bool m_devredildi = false;
};

// Whether a process with that id is alive and runs the given program file (Linux /proc).
bool ayniProgramCalisiyor(quint32 pid, const QString &programYolu);
