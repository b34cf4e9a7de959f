#include "recording/fichier_ajout.h"

#include <cstdio>
#include <cstring>

#include "core/avis.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/trace.h"

namespace {

bool echec_ouverture_simule = false;

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

std::string Cause(const LacuneEcriture& l) {
    char texte[512];
    std::snprintf(texte, sizeof texte,
                  Texte_Programme(l.cause == EchecEcriture::Ouverture ? MSG_OUVERTURE_FICHIER_AJOUT
                                                                      : MSG_ECRITURE_FICHIER_AJOUT),
                  l.fichier.c_str());
    return texte;
}

}  // namespace

void Simule_Echec_Ouverture(bool echec) { echec_ouverture_simule = echec; }

void Retire_Fin_Coupee(HANDLE h, Debut_Entete_Fichier debut_entete) {
    // A stop leaves at most a header block and a record cut short: the last
    // megabyte holds them whole.
    constexpr LONGLONG RECHERCHE_MAX = 1 << 20;
    LARGE_INTEGER taille{};
    if (!GetFileSizeEx(h, &taille) || taille.QuadPart == 0) return;
    const LONGLONG lus_voulus = taille.QuadPart < RECHERCHE_MAX ? taille.QuadPart : RECHERCHE_MAX;
    LARGE_INTEGER debut{};
    debut.QuadPart = taille.QuadPart - lus_voulus;
    std::string fin(static_cast<std::size_t>(lus_voulus), '\0');
    DWORD lus = 0;
    if (!SetFilePointerEx(h, debut, nullptr, FILE_BEGIN) ||
        !ReadFile(h, fin.data(), static_cast<DWORD>(lus_voulus), &lus, nullptr) || lus != lus_voulus)
        return;
    const std::size_t garde = Longueur_Reparee(fin, debut.QuadPart == 0, debut_entete);
    if (garde >= fin.size()) return;
    LARGE_INTEGER position{};
    position.QuadPart = debut.QuadPart + static_cast<LONGLONG>(garde);
    if (SetFilePointerEx(h, position, nullptr, FILE_BEGIN)) SetEndOfFile(h);
}

HANDLE Ouvre_Fichier_Ajout(const char* chemin, bool* cree, Debut_Entete_Fichier debut_entete) {
    if (cree) *cree = false;
    if (echec_ouverture_simule) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = CreateFileA(chemin, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return h;
    if (cree) *cree = GetLastError() != ERROR_ALREADY_EXISTS;
    Retire_Fin_Coupee(h, debut_entete);
    return h;
}

bool Ajoute_Morceaux(HANDLE fichier, const std::vector<std::string>& morceaux, const char* source,
                     int ligne) {
    LARGE_INTEGER fin{};
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(fichier, zero, &fin, FILE_END)) return false;
    bool ok = true;
    for (const std::string& m : morceaux) {
        DWORD ecrits = 0;
        const DWORD taille = static_cast<DWORD>(m.size());
        if (!Ecriture_Fichier_Trace(fichier, m.data(), taille, &ecrits, nullptr, source, ligne) ||
            ecrits != taille) {
            ok = false;
            break;
        }
    }
    // Each record reaches the disk before the next cycle: a stop of the
    // program loses at most the record being written.
    if (ok) ok = FlushFileBuffers(fichier) != 0;
    if (!ok) {
        SetFilePointerEx(fichier, fin, nullptr, FILE_BEGIN);
        SetEndOfFile(fichier);
    }
    return ok;
}

void Annonce_Ecriture(const AnnonceEcriture& a) {
    char texte[1024];
    // Records the database kept are missing from the file, not lost.
    if (a.debut) {
        const LacuneEcriture& l = *a.debut;
        std::snprintf(texte, sizeof texte,
                      Texte_Programme(l.copie_seule() ? MSG_COPIE_FICHIER_ECHOUEE : MSG_PERTE_ENREGISTREMENTS),
                      l.premier_date.c_str(), l.premier_heure.c_str(), Cause(l).c_str());
        Avis(texte);
    }
    if (a.fin) {
        const LacuneEcriture& l = *a.fin;
        std::snprintf(texte, sizeof texte,
                      Texte_Programme(l.copie_seule() ? MSG_COPIE_FICHIER_LACUNE : MSG_LACUNE_ENREGISTREMENTS),
                      l.premier_date.c_str(), l.premier_heure.c_str(), l.dernier_date.c_str(),
                      l.dernier_heure.c_str(), l.copie_seule() ? l.copies_manquantes : l.perdus,
                      Cause(l).c_str());
        Avis(texte);
    }
}

void Echec_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier,
                          bool garde_ailleurs) {
    const ParamBlock* p = pParam;
    const std::string date = p ? Champ(p->Texte_Date, sizeof p->Texte_Date) : std::string();
    const std::string heure = p ? Champ(p->Texte_Heure, sizeof p->Texte_Heure) : std::string();
    Annonce_Ecriture(suivi.Echec(cause, fichier, date, heure, garde_ailleurs));
}

void Reussite_Enregistrement(SuiviEcriture& suivi) { Annonce_Ecriture(suivi.Reussite()); }
