#include "scenes/main/Places.h"

#include <string>

#include "platform/character/TriggerZone.h"
#include "scenes/main/UiKit.h"

namespace larivex {

namespace {

// A place of the school yard: the zone at its door and the panel that opens there.
struct Place {
  const char* name;
  Vec3 zoneCenter;
  Vec3 zoneSize;
  const char* title;
  const char* description;
};

constexpr Place kPlaces[] = {
    {"School",
     {0.0f, 1.0f, 10.5f},
     {5.0f, 2.0f, 3.0f},
     "Gedung Sekolah 🏫",
     "Ruang kelas tempat pelajaran dan kuis tentang makanan sehat."},
    {"Canteen",
     {-8.5f, 1.0f, 4.0f},
     {3.0f, 2.0f, 4.0f},
     "Kantin Sekolah 🍱",
     "Tempat memilih makanan dan minuman. Pilih yang seimbang agar gula darahmu tetap "
     "stabil."},
    {"Library",
     {8.5f, 1.0f, 4.0f},
     {3.0f, 2.0f, 4.0f},
     "Perpustakaan 📚",
     "Tempat membaca dan menonton video pelajaran tentang tubuh dan gula darah."},
    {"Clinic",
     {9.5f, 1.0f, -10.0f},
     {3.0f, 2.0f, 4.0f},
     "UKS 🩺",
     "Unit Kesehatan Sekolah: tempat bertanya tentang kesehatan dan gula darah."},
    {"Home",
     {-9.0f, 1.0f, -12.0f},
     {3.0f, 2.0f, 4.0f},
     "Rumah 🏠",
     "Istirahat yang cukup membantu tubuhmu pulih untuk besok."},
    {"Field",
     {0.0f, 1.0f, -18.0f},
     {12.0f, 2.0f, 8.0f},
     "Lapangan Olahraga ⚽",
     "Bergerak dan berolahraga membakar kalori dan menjaga gula darah."},
};

}  // namespace

// Each place's panel opens while the student stands at its door; "Tutup" closes it until
// the next visit.
void BuildPlaces(Engine&, Object& world, Object& canvas, CharacterBody& body) {
  Object& zones = world.CreateChild("Zones");
  Object& panels = canvas.CreateChild("Places");
  for (const Place& place : kPlaces) {
    Object& panel = panels.CreateChild(std::string(place.name) + "Panel");
    panel.SetStyleClass("lx-panel place-panel");
    Label(panel, "Title", place.title);
    Label(panel, "Description", place.description);
    Button& closeButton = TextButton(panel, "CloseButton", "Tutup");
    panel.SetActive(false);

    TriggerZone& zone =
        zones.CreateChild(std::string(place.name) + "Zone").AddComponent<TriggerZone>();
    zone.center = place.zoneCenter;
    zone.size = place.zoneSize;
    zone.body = &body;
    Ref<Object> panelRef(panel);
    zone.OnEnter.AddSceneListener(panel, [panelRef] {
      if (panelRef) panelRef->SetActive(true);
    });
    zone.OnExit.AddSceneListener(panel, [panelRef] {
      if (panelRef) panelRef->SetActive(false);
    });
    closeButton.onClick.AddSceneListener(panel, [panelRef] {
      if (panelRef) panelRef->SetActive(false);
    });
  }
}

}  // namespace larivex
