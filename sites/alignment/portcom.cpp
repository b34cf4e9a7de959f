#include "sites/alignment/portcom.h"

#include <chrono>
#include <cstdio>
#include <new>

#include "core/avis.h"
#include "core/trace.h"

namespace {

constexpr DWORD TAILLE_FILES = 4096;
// How often the watch thread looks at the line.
constexpr DWORD PERIODE_SURVEILLANCE_MS = 100;
constexpr DWORD PURGE_TOUT = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

void Efface_Erreurs(HANDLE port) {
    DWORD erreurs = 0;
    COMSTAT etat = {};
    ClearCommError(port, &erreurs, &etat);
}

bool Ligne_Ouverte(PortComContext* c) { return InterlockedCompareExchange(&c->Connecte, 0, 0) == 1; }

// A thread of the line, made suspended: its identifier is set before it runs,
// so that an early end always leaves 0 behind.  False when it cannot be made.
bool Cree_Thread(PortComContext* c, LPTHREAD_START_ROUTINE corps, volatile LONG* id,
                 HANDLE* thread) {
    DWORD n = 0;
    InterlockedExchange(id, -1);
    *thread = CreateThread(nullptr, 0, corps, c, CREATE_SUSPENDED, &n);
    if (*thread == nullptr) {
        InterlockedExchange(id, 0);
        return false;
    }
    InterlockedExchange(id, static_cast<LONG>(n));
    return true;
}

// Waits, within the bound, for a thread of the line that was told to stop;
// false when it is still running (it keeps the context).
bool Attend_Fin(HANDLE& thread, volatile LONG* id) {
    if (thread == nullptr) return true;
    // A thread that has set its end mark no longer touches the context.
    if (InterlockedCompareExchange(id, 0, 0) != 0 &&
        WaitForSingleObject(thread, DELAI_FIN_SURVEILLANCE_MS) != WAIT_OBJECT_0) {
        return false;
    }
    CloseHandle(thread);
    thread = nullptr;
    return true;
}

}  // namespace

int PortComContext::Ecrit(const char* octets, int nombre) {
    if (!Ligne_Ouverte(this)) return 0;
    return Ecriture_Port_Com(this, octets, nombre);
}

int PortComContext::Lit(char* tampon, unsigned max) { return Lecture_Port_Com(this, tampon, max); }

void PortComContext::Attente(int ms) {
    if (ms <= 0) return;
    using Horloge = std::chrono::steady_clock;
    const auto fin = Horloge::now() + std::chrono::milliseconds(ms);
    // At least the time asked (a wait may end a little early), unless the
    // close has begun.
    for (auto maintenant = Horloge::now(); maintenant < fin; maintenant = Horloge::now()) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - maintenant).count() + 1;
        if (WaitForSingleObject(Arret_Surveillance, static_cast<DWORD>(reste)) == WAIT_OBJECT_0)
            return;
    }
}

PortComContext* Cree_Port_Com(int port, int vitesse, int bits_donnees, int parite,
                              int bits_stop) {
    auto* c = new (std::nothrow) PortComContext();
    if (c == nullptr) return nullptr;
    c->Numero_Port = static_cast<BYTE>(port);
    c->Vitesse = static_cast<DWORD>(vitesse);
    c->Bits_Donnees = static_cast<BYTE>(bits_donnees);
    c->Parite = static_cast<BYTE>(parite);
    c->Bits_Stop = static_cast<BYTE>(bits_stop);
    c->Lecture_Overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    c->Ecriture_Overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    c->Arret_Surveillance = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    c->Demande_Echange = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (c->Lecture_Overlapped.hEvent == nullptr || c->Ecriture_Overlapped.hEvent == nullptr ||
        c->Arret_Surveillance == nullptr || c->Demande_Echange == nullptr) {
        Detruit_Port_Com(c);
        return nullptr;
    }
    return c;
}

int Configure_Port_Com(PortComContext* c) {
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    GetCommState(c->Handle_Port, &dcb);
    dcb.BaudRate = c->Vitesse;
    dcb.ByteSize = c->Bits_Donnees;
    dcb.Parity = c->Parite;
    dcb.StopBits = c->Bits_Stop;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.XonChar = 0;
    dcb.XoffLim = 512;
    return SetCommState(c->Handle_Port, &dcb);
}

int Ouvre_Port_Com(PortComContext* c) {
    // Only the four ports of the site PCs exist; anything else was refused by
    // the caller already.
    if (c->Numero_Port < 1 || c->Numero_Port > 4) return 0;
    char nom[16];
    std::snprintf(nom, sizeof nom, "%s%d", "COM", c->Numero_Port);
    c->Handle_Port = CreateFileA(nom, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (c->Handle_Port == INVALID_HANDLE_VALUE) return 0;
    SetCommMask(c->Handle_Port, EV_RXCHAR);
    SetupComm(c->Handle_Port, TAILLE_FILES, TAILLE_FILES);
    PurgeComm(c->Handle_Port, PURGE_TOUT);
    COMMTIMEOUTS delais = {};
    delais.ReadIntervalTimeout = 0xFFFFFFFF;
    delais.ReadTotalTimeoutMultiplier = 0;
    delais.ReadTotalTimeoutConstant = 500;
    delais.WriteTotalTimeoutMultiplier = 0;
    delais.WriteTotalTimeoutConstant = 500;
    SetCommTimeouts(c->Handle_Port, &delais);
    const int configure = Configure_Port_Com(c);
    if (!configure) {
        InterlockedExchange(&c->Connecte, 0);
        CloseHandle(c->Handle_Port);
        c->Handle_Port = INVALID_HANDLE_VALUE;
        return 0;
    }
    InterlockedExchange(&c->Connecte, 1);
    ResetEvent(c->Arret_Surveillance);
    const bool echanges =
        Cree_Thread(c, Echanges_Port_Com, &c->Id_Thread_Echanges, &c->Thread_Echanges);
    if (!echanges ||
        !Cree_Thread(c, Surveillance_Port_Com, &c->Id_Thread_Surveillance, &c->Thread_Surveillance)) {
        InterlockedExchange(&c->Connecte, 0);
        if (echanges) {
            // Made but not yet run: it finds the line closed and ends.
            SetEvent(c->Arret_Surveillance);
            ResumeThread(c->Thread_Echanges);
            if (!Attend_Fin(c->Thread_Echanges, &c->Id_Thread_Echanges)) return 0;
        }
        CloseHandle(c->Handle_Port);
        c->Handle_Port = INVALID_HANDLE_VALUE;
        return 0;
    }
    ResumeThread(c->Thread_Echanges);
    ResumeThread(c->Thread_Surveillance);
    EscapeCommFunction(c->Handle_Port, SETDTR);
    return configure;
}

int Ferme_Port_Com(PortComContext* c) {
    InterlockedExchange(&c->Connecte, 0);
    // The stop event wakes both threads whatever they are doing (an exchange
    // under way ends at its next wait or write).
    c->Echanges.Arrete();
    SetEvent(c->Arret_Surveillance);
    // The line's handle stays open until neither thread can use it.
    if (!Attend_Fin(c->Thread_Echanges, &c->Id_Thread_Echanges)) return 0;
    if (!Attend_Fin(c->Thread_Surveillance, &c->Id_Thread_Surveillance)) return 0;
    EscapeCommFunction(c->Handle_Port, CLRDTR);
    PurgeComm(c->Handle_Port, PURGE_TOUT);
    CloseHandle(c->Handle_Port);
    c->Handle_Port = INVALID_HANDLE_VALUE;
    return 1;
}

int Detruit_Port_Com(PortComContext* c) {
    if (InterlockedCompareExchange(&c->Connecte, 0, 0) != 0 && !Ferme_Port_Com(c)) {
        // The watch thread still holds the context: it is left to it.
        return 0;
    }
    if (c->Lecture_Overlapped.hEvent != nullptr) CloseHandle(c->Lecture_Overlapped.hEvent);
    if (c->Ecriture_Overlapped.hEvent != nullptr) CloseHandle(c->Ecriture_Overlapped.hEvent);
    if (c->Arret_Surveillance != nullptr) CloseHandle(c->Arret_Surveillance);
    if (c->Demande_Echange != nullptr) CloseHandle(c->Demande_Echange);
    delete c;
    return 1;
}

PortComContext* Ouvre_Liaison_Leica(int port, int vitesse, int bits_donnees, int parite,
                                    int bits_stop) {
    if (port < 1 || port > 4) {
        char texte[128];
        std::snprintf(texte, sizeof texte,
                      "RS 232 Echec : le port %d n'existe pas (ports 1 à 4)", port);
        // Opened by the site window's creation: told without waiting.
        Avis(texte, "Liaison Leica", MB_ICONERROR);
        return nullptr;
    }
    PortComContext* c = Cree_Port_Com(port, vitesse, bits_donnees, parite, bits_stop);
    if (c == nullptr || !Ouvre_Port_Com(c)) {
        if (c != nullptr) Detruit_Port_Com(c);
        Avis("RS 232 Echec ", "Liaison Leica", MB_ICONERROR);
        return nullptr;
    }
    return c;
}

PortComContext* Ouvre_Liaison_Leica(int /*ignore*/, int port, int vitesse, int bits_donnees,
                                    int parite, int bits_stop) {
    return Ouvre_Liaison_Leica(port, vitesse, bits_donnees, parite, bits_stop);
}

int Ferme_Liaison_Leica(PortComContext* c) {
    if (c == nullptr) return 1;
    if (!Ferme_Port_Com(c)) return 0;
    return Detruit_Port_Com(c);
}

int Lecture_Port_Com(PortComContext* c, char* tampon, unsigned max) {
    DWORD erreurs = 0;
    COMSTAT etat = {};
    ClearCommError(c->Handle_Port, &erreurs, &etat);
    const DWORD a_lire = max < etat.cbInQue ? max : etat.cbInQue;
    if (a_lire == 0) return 0;
    DWORD lus = 0;
    if (ReadFile(c->Handle_Port, tampon, a_lire, &lus, &c->Lecture_Overlapped)) {
        return static_cast<int>(lus);
    }
    if (GetLastError() != ERROR_IO_PENDING) {
        Efface_Erreurs(c->Handle_Port);
        return 0;
    }
    OutputDebugStringA("\n\rIO Pending");
    while (!GetOverlappedResult(c->Handle_Port, &c->Lecture_Overlapped, &lus, TRUE)) {
        if (GetLastError() != ERROR_IO_INCOMPLETE) {
            Efface_Erreurs(c->Handle_Port);
            break;
        }
    }
    return static_cast<int>(lus);
}

int Ecriture_Port_Com(PortComContext* c, const char* octets, int nombre) {
    if (nombre < 0) return 0;
    DWORD ecrits = 0;
    if (Ecriture_Com_Trace(c->Handle_Port, octets, static_cast<DWORD>(nombre), &ecrits,
                           &c->Ecriture_Overlapped, __FILE__, __LINE__)) {
        return 1;
    }
    if (GetLastError() != ERROR_IO_PENDING) {
        Efface_Erreurs(c->Handle_Port);
        return 0;
    }
    while (!GetOverlappedResult(c->Handle_Port, &c->Ecriture_Overlapped, &ecrits, TRUE)) {
        if (GetLastError() != ERROR_IO_INCOMPLETE) {
            // The command did not reach the line: say so.
            Efface_Erreurs(c->Handle_Port);
            return 0;
        }
    }
    return 1;
}

DWORD WINAPI Surveillance_Port_Com(LPVOID parametre) {
    auto* c = static_cast<PortComContext*>(parametre);
    // The line is looked at once a period, never waited on for its events
    // (WaitCommEvent): under Wine each such wait that does not end at once is
    // served by a thread of Wine's own, which ends without the loader being
    // told.  The loader's list of threads then keeps that thread's block; the
    // next thread made is given the same block and the list loops, so that
    // the next library with thread-local data loaded (the relay card's driver
    // at a bridge-site window's creation) hangs, or frees what was freed.
    // The look reads the device's error flags and status, which clears its
    // error state after bytes were received; the bytes stay in the input
    // queue for the reads.
    while (Ligne_Ouverte(c)) {
        Efface_Erreurs(c->Handle_Port);
        WaitForSingleObject(c->Arret_Surveillance, PERIODE_SURVEILLANCE_MS);
    }
    InterlockedExchange(&c->Id_Thread_Surveillance, 0);
    return 1;
}

// --- Exchanges with the meter -------------------------------------------------------

void Destinataire_Echanges(PortComContext* c, HWND fenetre, UINT message) {
    if (c == nullptr) return;
    c->Fenetre_Echanges = fenetre;
    c->Message_Echanges = message;
}

bool Demande_Echange(PortComContext* c, GenreEchange genre) {
    if (c == nullptr || !Ligne_Ouverte(c) || !c->Echanges.Demande(genre)) return false;
    SetEvent(c->Demande_Echange);
    return true;
}

bool Resultat_Echange(PortComContext* c, ResultatEchange* resultat) {
    return c != nullptr && c->Echanges.Resultat(resultat);
}

bool Echange_En_Cours(PortComContext* c, GenreEchange genre) {
    return c != nullptr && c->Echanges.En_Cours(genre);
}

DWORD WINAPI Echanges_Port_Com(LPVOID parametre) {
    auto* c = static_cast<PortComContext*>(parametre);
    const HANDLE reveils[2] = {c->Arret_Surveillance, c->Demande_Echange};
    while (Ligne_Ouverte(c) &&
           WaitForMultipleObjects(2, reveils, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        // Every exchange asked meanwhile, in order; the window is told of
        // each as it ends (a message lost is made up by its next tick).
        while (Ligne_Ouverte(c) && c->Echanges.Execute_Suivante(*c)) {
            if (c->Fenetre_Echanges != nullptr)
                PostMessageA(c->Fenetre_Echanges, c->Message_Echanges, 0, 0);
        }
    }
    InterlockedExchange(&c->Id_Thread_Echanges, 0);
    return 1;
}
