#include "core/trace.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/globals.h"

namespace {

// Where the logs lived before the application directory came from the
// registry; used only while that directory is still unknown.
constexpr const char* REPERTOIRE_TRACES_FIXE = "C:\\program files\\Korvin\\logs";

// Best effort: a log that cannot be opened (folder missing, disk full) never
// stops the write it describes.  Text mode, so the line ends in CR LF.
void Ajoute_Trace(const char* nom_log, HANDLE fichier, LPCVOID tampon, DWORD nb_octets,
                  const char* source, int ligne) {
    const std::string chemin = Repertoire_Traces() + "\\" + nom_log;
    FILE* log = std::fopen(chemin.c_str(), "a");
    if (log == nullptr) return;
    const std::string texte =
        Ligne_Trace(source, ligne, reinterpret_cast<std::uintptr_t>(fichier), tampon, nb_octets);
    std::fwrite(texte.data(), 1, texte.size(), log);
    std::fclose(log);
}

}  // namespace

std::string Repertoire_Traces() {
    if (Repertoire_Application[0] == '\0') return REPERTOIRE_TRACES_FIXE;
    std::string repertoire(Repertoire_Application,
                           strnlen(Repertoire_Application, sizeof Repertoire_Application));
    if (repertoire.back() != '\\' && repertoire.back() != '/') repertoire += '\\';
    return repertoire + "logs";
}

BOOL Ecriture_Fichier_Trace(HANDLE fichier, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                            LPOVERLAPPED recouvrement, const char* source, int ligne) {
    Ajoute_Trace("WriteFileTVN.log", fichier, tampon, nb_octets, source, ligne);
    return WriteFile(fichier, tampon, nb_octets, nb_ecrits, recouvrement);
}

BOOL Ecriture_Com_Trace(HANDLE port, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                        LPOVERLAPPED recouvrement, const char* source, int ligne) {
    Ajoute_Trace("WriteComTVN.log", port, tampon, nb_octets, source, ligne);
    return WriteFile(port, tampon, nb_octets, nb_ecrits, recouvrement);
}

void Formate_Date_Heure(SYSTEMTIME instant, char* date, char* heure) {
    Formate_Date_Heure_Champs(instant.wDay, instant.wMonth, instant.wYear, instant.wHour,
                              instant.wMinute, instant.wSecond, date, heure);
}

void Message_Erreur_Ligne(HWND proprietaire, const char* fichier, int ligne, const char* variable,
                          int genre, float valeur) {
    const std::string texte = Texte_Erreur_Ligne(fichier, ligne, variable, genre, valeur);
    Boite_Message(proprietaire, texte.c_str(), fichier, MB_ICONERROR | MB_OK);
}
