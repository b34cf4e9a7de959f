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

void Retire_Ligne_Incomplete(HANDLE h) {
    constexpr LONGLONG RECHERCHE_MAX = 1 << 20;
    LARGE_INTEGER taille{};
    if (!GetFileSizeEx(h, &taille) || taille.QuadPart == 0) return;
    char bloc[4096];
    LONGLONG fin = taille.QuadPart;
    bool derniere = true;
    while (fin > 0 && taille.QuadPart - fin < RECHERCHE_MAX) {
        const LONGLONG debut =
            fin > static_cast<LONGLONG>(sizeof bloc) ? fin - static_cast<LONGLONG>(sizeof bloc) : 0;
        LARGE_INTEGER position{};
        position.QuadPart = debut;
        DWORD lus = 0;
        if (!SetFilePointerEx(h, position, nullptr, FILE_BEGIN) ||
            !ReadFile(h, bloc, static_cast<DWORD>(fin - debut), &lus, nullptr) || lus != fin - debut) {
            return;
        }
        for (LONGLONG i = static_cast<LONGLONG>(lus) - 1; i >= 0; --i) {
            if (bloc[i] == '\n') {
                if (derniere) return;  // the file ends with a whole line
                position.QuadPart = debut + i + 1;
                if (SetFilePointerEx(h, position, nullptr, FILE_BEGIN)) SetEndOfFile(h);
                return;
            }
            derniere = false;
        }
        fin = debut;
    }
}

HANDLE Ouvre_Fichier_Ajout(const char* chemin, bool* cree) {
    if (cree) *cree = false;
    if (echec_ouverture_simule) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = CreateFileA(chemin, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return h;
    if (cree) *cree = GetLastError() != ERROR_ALREADY_EXISTS;
    Retire_Ligne_Incomplete(h);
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
    if (a.debut) {
        const LacuneEcriture& l = *a.debut;
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_PERTE_ENREGISTREMENTS),
                      l.premier_date.c_str(), l.premier_heure.c_str(), Cause(l).c_str());
        Avis(texte);
    }
    if (a.fin) {
        const LacuneEcriture& l = *a.fin;
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_LACUNE_ENREGISTREMENTS),
                      l.premier_date.c_str(), l.premier_heure.c_str(), l.dernier_date.c_str(),
                      l.dernier_heure.c_str(), l.perdus, Cause(l).c_str());
        Avis(texte);
    }
}

void Echec_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier) {
    const ParamBlock* p = pParam;
    const std::string date = p ? Champ(p->Texte_Date, sizeof p->Texte_Date) : std::string();
    const std::string heure = p ? Champ(p->Texte_Heure, sizeof p->Texte_Heure) : std::string();
    Annonce_Ecriture(suivi.Echec(cause, fichier, date, heure));
}

void Reussite_Enregistrement(SuiviEcriture& suivi) { Annonce_Ecriture(suivi.Reussite()); }
