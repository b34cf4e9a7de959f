// The program's own files: the ones it writes or reads by itself, which a
// file the operator picks to be written must never be.  One list, asked by
// every chooser that writes:
// - in the application directory, by their kind: the configuration it reads
//   (every ".ini", the instrument library's installation file INSTRIO32.INI
//   among them), its logs (every ".log", korvin.log being the state file),
//   the data-source files of the database link (".dsn"), the program, its
//   libraries, the batch files it runs and the pictures it reads by name
//   (".exe", ".dll", ".bat", ".bmp"); and by their names: "Interpol.dat" of
//   the 3-D view, the output card library's state file, the calibration
//   tables of the RINKA sensors;
// - the trace logs of their own folder, and the program and its libraries
//   in the program's own folder;
// - every file under the tide model's folder (the wave grids, the land and
//   sea mask, the loading tables, the per-sensor caches);
// - the synoptic's picture, the data source PARAM.INI names and the
//   database file it (or the ADO name) gives, the sheets opened at start;
// - the daily result files of any date and the files named after them (the
//   bridge sites', the tide's), beside the recording's daily file and
//   beside the tide processing's;
// - the alignment site's result file;
// - the files that windows hold while they exist (the open sheets' files,
//   their results files, the file being replayed), which those windows
//   declare (Declare_Fichiers_Tenus, recording/fichiers_jour.h).
// A file is recognised whatever the path that leads to it: an existing one
// by its identity on the disk, a new name by its folder's identity and the
// name (core/noms_systeme.h, LieuDisque).  Files on another computer are
// compared by their paths alone: the disk of a peer is not asked.
#pragma once
#include <string>
#include <vector>

#include "recording/fichiers_jour.h"

// The words the bridge sites add to the day's file name for their own day's
// files (their peers read them by these names).
constexpr const char* SUFFIXE_FICHIER_VARDELLE = "_VARDELLE";
constexpr const char* SUFFIXE_FICHIER_MORTAN = "_MORTAN";

// The file the 3-D view writes in the application directory.
constexpr const char* NOM_FICHIER_INTERPOL = "Interpol.dat";

// The files the program writes beside the day's file for that day: the
// daily result file, the bridge sites' while their windows exist, and the
// tide result file while it is open.
std::vector<FichierPris> Fichiers_Jour_Programme(int jour, int mois, int annee);

// The program's files a chooser names itself, and which it therefore does
// not refuse: the recording's daily files (the result-file chooser of the
// recording settings names their series anew), the alignment site's result
// file (its chooser), the sheet files not open (the sheet save, which
// writes them), the tide result files (the tide simulation's chooser, whose
// series lies beside the daily file unless the operator chose another).
enum class FichierPropre { Aucun, Journalier, Site, Feuille, Maree };

// The words a tide result file's name carries after its date, one per kind
// of file (elevation or deviation; both effects, the direct or the indirect
// one): "_TM_E" .. "_TM_DI".
std::vector<std::string> Mots_Maree();

// One of the program's files met by a path: which (its path as the program
// names it, or the path asked when a rule met it), who it is as the messages
// name it (empty when the path is none of them), and whether it is held by a
// window that lets it go once the operator closes it there (an open sheet).
struct FichierDuProgramme {
    std::string chemin;
    std::string qui;
    bool a_fermer = false;
    explicit operator bool() const { return !qui.empty(); }
};

// The program's file that `chemin` leads to, if any.  A relative path is
// taken from the current folder.
FichierDuProgramme Fichier_Du_Programme(const std::string& chemin, FichierPropre propre = FichierPropre::Aucun);

// The program's file, if any, among the paths of the series of the dated
// path `chemin_date` ("<stem>_DD_MM_YYYY<word>.TXT", its word one of
// `mots`): the files of the same folder named after the same stem with any
// date and any of those words, the path itself first.  What a dated
// chooser's choice would write into on one day or another (and, for the
// tide's, whatever kind of file the simulation makes).
FichierDuProgramme Serie_Du_Programme(const std::string& chemin_date, FichierPropre propre = FichierPropre::Aucun,
                                      const std::vector<std::string>& mots = {""});
