# The game's subsystems in layers, lowest first. Each links the layer below it (and so every
# layer below); none may include a header of a layer above. `engine` lies under them all and
# the front ends in src/app over them all. tests/<layer> link only their layer.
# A subsystem folder joins the table when its first code lands.
set(HAYSTACK_LAYERS
  base          # item kinds, upgrade kinds, the small interfaces the lower layers call up through
  frame         # game data, money, game manager, sound, settings, loading, debug panel
  player        # items, the player, the carried stack
  presentation  # camera, guidance, effects
  customers     # customer points, customers, buyer and money zones, doors
  stations      # machine stacks, shelves, selling points, trash
  animals       # pens, animals, crops
  machines      # cooking machines, converters, the carried tool
  trucks        # delivery trucks and their gift crates
  workers       # hired helpers: the farm hand and the waiter
  progression   # buy zones, unlock record, upgrades, tutorial
  studio        # the dance studio: desks, students, dancing rooms, egg tables, room upgrades
  building      # build spots, their material and refill trucks, sections, the end gate
)
