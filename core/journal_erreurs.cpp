#include "core/journal_erreurs.h"

#include <windows.h>

#include <cstdio>

#include "core/attente_journal.h"
#include "core/avis_liste.h"
#include "core/messages.h"
#include "core/trace.h"

namespace {

uint64_t taille_max = TAILLE_MAX_JOURNAL_ERREURS;
AttenteJournal attente;
ULONGLONG dernier_essai = 0;

// A kept line is tried again at most this often by the clock.
constexpr ULONGLONG INTERVALLE_ESSAIS_MS = 5000;

uint64_t Taille_Fichier(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a)) return 0;
    return (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

// "...\erreur.log" -> "...\erreur.1.log", as the trace logs are named.
std::string Chemin_Precedent(const std::string& chemin) {
    std::string precedent = chemin;
    const std::size_t point = precedent.rfind('.');
    const std::size_t barre = precedent.find_last_of("\\/");
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        return precedent + ".1";
    return precedent.insert(point, ".1");
}

// One line, whole or not at all.
bool Ajoute_Ligne(const std::string& chemin, const std::string& ligne) {
    const uint64_t taille = Taille_Fichier(chemin);
    if (taille > 0 && taille + ligne.size() > taille_max)
        MoveFileExA(chemin.c_str(), Chemin_Precedent(chemin).c_str(), MOVEFILE_REPLACE_EXISTING);
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER fin{};
    const LARGE_INTEGER zero{};
    bool ok = SetFilePointerEx(f, zero, &fin, FILE_END) != 0;
    DWORD ecrits = 0;
    ok = ok && Ecriture_Fichier_Trace(f, ligne.data(), static_cast<DWORD>(ligne.size()), &ecrits, nullptr,
                                      __FILE__, __LINE__) &&
         ecrits == ligne.size();
    if (!ok) {
        SetFilePointerEx(f, fin, nullptr, FILE_BEGIN);
        SetEndOfFile(f);
    }
    CloseHandle(f);
    return ok;
}

std::string Ligne_Pertes(std::size_t alarmes, std::size_t autres) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char date[16] = {}, heure[16] = {};
    Formate_Date_Heure(t, date, heure);
    char texte[512];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_JOURNAL_LIGNES_PERDUES),
                  std::to_string(alarmes + autres).c_str(), std::to_string(alarmes).c_str());
    return Ligne_Avis_Log(date, heure, "", texte);
}

// The count of the lines lost, once the log `chemin` has no line kept.
void Dit_Pertes(const std::string& chemin) {
    if (attente.Alarmes_Perdues() + attente.Autres_Perdues() == 0 || attente.Attend(chemin)) return;
    if (Ajoute_Ligne(chemin, Ligne_Pertes(attente.Alarmes_Perdues(), attente.Autres_Perdues())))
        attente.Pertes_Dites();
}

// Writes the kept lines that can be, oldest first.
void Vide_Attente() {
    if (attente.Vide()) return;
    dernier_essai = GetTickCount64();
    for (const std::string& chemin : attente.Ecrit(Ajoute_Ligne)) Dit_Pertes(chemin);
}

}  // namespace

bool Ecrit_Journal_Erreurs(const std::string& repertoire, const std::string& ligne, bool alarme) {
    if (repertoire.empty()) return false;
    std::string chemin = repertoire;
    if (chemin.back() != '\\' && chemin.back() != '/') chemin += '\\';
    chemin += "erreur.log";
    // A line comes after every line of its log raised before it.
    Vide_Attente();
    if (!attente.Attend(chemin) && Ajoute_Ligne(chemin, ligne)) {
        Dit_Pertes(chemin);
        return true;
    }
    attente.Ajoute(chemin, ligne, alarme);
    dernier_essai = GetTickCount64();
    return false;
}

bool Reessaie_Journal_Erreurs(bool maintenant) {
    if (attente.Vide()) return true;
    if (!maintenant && GetTickCount64() - dernier_essai < INTERVALLE_ESSAIS_MS) return false;
    Vide_Attente();
    return attente.Vide();
}

std::size_t Lignes_Journal_En_Attente() { return attente.Lignes().size(); }

void Regle_Taille_Max_Journal_Erreurs(uint64_t octets) {
    taille_max = octets > 0 ? octets : TAILLE_MAX_JOURNAL_ERREURS;
}

void Oublie_Journal_En_Attente() { attente = AttenteJournal{}; }
