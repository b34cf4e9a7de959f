/*
 * Makes a uniquely named folder under the system temporary folder, retrying random names until a
 * creation succeeds, and deletes it with everything inside when the object dies. Files are
 * addressed by joining a name to the folder with the platform separator, and are read or written
 * as raw bytes.
 */
#include "tests/support/repertoire_temp.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {
#ifdef _WIN32
const char SEP = '\\';
#else
const char SEP = '/';
#endif
}

RepertoireTemp::RepertoireTemp() {
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("tv_" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            chemin_ = p.string();
            while (!chemin_.empty() && (chemin_.back() == '/' || chemin_.back() == '\\')) chemin_.pop_back();
            return;
        }
    }
}

RepertoireTemp::~RepertoireTemp() {
    std::error_code ec;
    fs::remove_all(chemin_, ec);
}

std::string RepertoireTemp::fichier(const std::string& nom) const { return chemin_ + SEP + nom; }

void RepertoireTemp::ecrit(const std::string& nom, const std::string& contenu) const {
    std::ofstream f(fichier(nom), std::ios::binary);
    f << contenu;
}

std::string RepertoireTemp::lit(const std::string& nom) const {
    std::ifstream f(fichier(nom), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool RepertoireTemp::existe(const std::string& nom) const { return fs::exists(fichier(nom)); }
