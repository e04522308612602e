"""The model's game: the state, one frame of the loop and the trace line."""

import collections
import math

from model_actors import Actor, ActorList, Shot, fnv1a, move, off_field, overlap
from model_numbers import (KEY_DOWN, KEY_ENTER, KEY_ESCAPE, KEY_LEFT, KEY_RIGHT, KEY_SPACE,
                           KEY_UP, RAD2DEG, SPEED_1_7, SPEED_2_2, SPEED_2_8, TENTH, Generator,
                           f32, i32, tdiv)


class Game:
    def __init__(self, start_lives=3, start_level=1, literal=False):
        self.start_lives = start_lives
        self.start_ticks = 100 * start_level
        self.literal = literal                   # full nested collision walk
        self.rng = Generator()
        self.shots = ActorList()
        self.enemies = ActorList()
        self.scroll_y = 0.0
        self.playing = 0
        self.player_x = 0.0
        self.player_y = 0.0
        self.shield = 0
        self.score = 0
        self.lives = 0
        self.ticks = 0
        self.fire = 0
        self.held = frozenset()
        self.hits = {}
        self.stats = collections.Counter()   # rare events, for coverage reports
        self.reset_counts()

    def reset_counts(self):
        self.n_explode = self.n_shoot = self.n_collect = 0
        self.n_images = self.n_texts = 0

    def trunc_sum(self, v, k):
        """trunc(v + k) for a 32-bit field v and an integer k: a 32-bit sum."""
        r = int(f32(v + k))
        if r != int(v + k):
            self.stats['32-bit sum decided a truncation'] += 1
        return r

    # -- keyboard --------------------------------------------------------
    def key_held(self, key):
        return key in self.held

    def key_hit_count(self, key):
        n = self.hits.get(key, 0)
        self.hits[key] = 0
        return n

    # -- creation --------------------------------------------------------
    def new_shot(self, x, y, angle, speed, kind):
        s = Shot()
        s.x, s.y, s.speed, s.angle, s.kind = float(x), float(y), speed, angle, kind
        s.entry = None
        self.shots.append(s)

    def new_enemy(self, x, y, speed, angle, kind, life, timer):
        z = Actor()
        z.x, z.y, z.speed, z.angle, z.kind = float(x), float(y), speed, angle, kind
        z.life, z.timer = life, timer
        z.entry = None
        self.enemies.append(z)

    def explode(self, x, y):
        rnd = self.rng.int_between
        for _ in range(8):
            life = rnd(28, 44)
            angle = rnd(359, 1)
            py = y - 25 + rnd(50, 1)
            px = x - 25 + rnd(50, 1)
            self.new_enemy(px, py, 1.5, angle, 8, life, 0)
            self.n_explode += 1

    # -- one frame -------------------------------------------------------
    def frame(self, held, presses=None):
        """Run one pass of the frame loop with `held` the set of keys down.

        `presses` maps keys to the presses made just before the frame; None
        means one press for each key held now and not on the frame before.
        Returns True when Escape was counted and the program would end."""
        if presses is None:
            presses = {key: 1 for key in held - self.held}
        for key, n in presses.items():
            self.hits[key] = self.hits.get(key, 0) + n
        self.held = held
        self.reset_counts()

        self.scroll_y = f32(self.scroll_y + 0.5)
        if not self.scroll_y <= 480.0:
            self.scroll_y = 0.0
        self.n_images += 1                       # background

        if self.playing == 1:
            self.ticks = i32(self.ticks + 1)
            self.score = i32(self.score + 1)
            self.shield = i32(self.shield - 1)
            self.update_player()
            self.spawn_enemies()
            self.check_collisions()
            self.update_enemies()
            self.update_shots()
            self.n_images += 1                   # overlay
            if self.lives < 1:
                self.stats['games over'] += 1
                self.playing = 0
        else:
            if self.key_hit_count(KEY_ENTER):
                self.playing = 1
                self.player_x = 304.0
                self.player_y = 400.0
                self.shield = 180
                self.score = 0
                self.lives = self.start_lives
                self.ticks = self.start_ticks
            self.n_images += 1                   # title picture
            self.enemies.clear()
            self.shots.clear()

        self.n_texts += 78                       # 25 outline copies + 1 top copy, 3 texts
        return self.key_hit_count(KEY_ESCAPE) != 0

    def update_player(self):
        dx = dy = 0.0
        if self.key_held(KEY_LEFT):
            dx = -4.0
        if self.key_held(KEY_RIGHT):
            dx = 4.0
        if self.key_held(KEY_UP):
            dy = -4.0
        if self.key_held(KEY_DOWN):
            dy = 4.0
        self.player_x = f32(self.player_x + dx)
        self.player_y = f32(self.player_y + dy)
        if not self.player_x >= 140.0:
            self.player_x = 140.0
        if not self.player_x <= 468.0:
            self.player_x = 468.0
        if not self.player_y >= 0.0:
            self.player_y = 0.0
        if not self.player_y <= 448.0:
            self.player_y = 448.0
        self.n_images += 1                       # ship
        if self.shield > 0:
            self.n_images += 1                   # shield
        if self.key_held(KEY_SPACE):
            self.fire = i32(self.fire + 1)
            if self.fire == 1:
                self.volley()
            if self.fire > 15:
                self.fire = 0
        else:
            self.fire = 0

    def volley(self):
        self.n_shoot += 1
        left = int(f32(self.player_x - 3.0))
        right = int(f32(self.player_x + 29.0))
        for r in range(3):
            row = int(f32(self.player_y - 16 * r))
            self.new_shot(left, row, 0, 20.0, 1)
            self.new_shot(right, row, 0, 20.0, 1)

    def spawn_enemies(self):
        rnd = self.rng.int_between
        level = tdiv(self.ticks, 100)
        if rnd(i32(99 - level), 1) != 1:
            return
        p = rnd(4, 1)
        if p > 2:
            angle = rnd(160, 200)
            x = rnd(150, 460)
            self.new_enemy(x, -32, SPEED_1_7, angle, 3, 9, 50)
        elif p == 1:
            timer = rnd(30, 50)
            x = rnd(150, 460)
            self.new_enemy(x, -32, 1.0, 180, 4, 2, timer)
        else:
            side = rnd(2, 1)
            y = rnd(20, 150)
            if side == 2:
                self.new_enemy(499, y, 7.0, 90, 5, 6, 50)
            else:
                self.new_enemy(110, y, 7.0, 270, 5, 6, 50)

    # -- collisions ------------------------------------------------------
    def collide_pair(self, s, z, core_l, core_t, ship_l, ship_t):
        """The five steps for one pair of a shot and a Z entry."""
        sx, sy = int(s.x), int(s.y)
        zx, zy = int(z.x), int(z.y)
        # 1. enemy bullet on the ship's core
        if s.kind == 2 and overlap(core_l, core_t, 6, 6, sx, sy, 6, 6):
            if self.shield < 1:
                self.stats['bullet draws on the bare core'] += 1
                if self.rng.int_between(3, 1) == 1:
                    self.stats['lives lost to bullets'] += 1
                    self.lives = i32(self.lives - 1)
                    self.explode(int(self.player_x), int(self.player_y))
                    self.shield = 180
            self.shots.remove(s)
        enemy = 3 <= z.kind <= 5
        # 2. player shot on an enemy
        if (enemy and s.kind == 1 and z.life < 999
                and overlap(zx, zy, 32, 32, sx, sy, 6, 8)):
            if s.entry is None:
                self.stats['spent shot hitting again'] += 1
            self.shots.remove(s)
            z.life = i32(z.life - 1)
        # 3. enemy rams the ship
        if enemy and z.life < 999 and overlap(zx, zy, 32, 32, core_l, core_t, 6, 6):
            if self.shield < 1:
                self.stats['lives lost to rams'] += 1
                self.lives = i32(self.lives - 1)
                self.shield = 180
            else:
                self.stats['shielded rams'] += 1
            self.explode(zx, zy)
            z.life = 5000
        # 4. pickup
        if z.kind == 6 and overlap(zx, zy, 24, 24, ship_l, ship_t, 32, 48):
            self.n_collect += 1
            self.stats['pickups collected'] += 1
            self.score = i32(self.score + 1000)
            self.enemies.remove(z)
        # 5. worn out
        if z.life < 1:
            if z.kind == 8:
                self.stats['particles worn out'] += 1
            z.life = 5000

    def check_collisions(self):
        core_l = int(self.player_x + 12.0)       # summed in double
        core_t = int(self.player_y + 20.0)
        ship_l = int(self.player_x)
        ship_t = int(self.player_y)
        first = True
        for s in self.shots.walk():
            if not first and not self.literal and not self.shot_can_act(s, core_l, core_t):
                # Steps 3 to 5 already did all they can during the first
                # shot's walk, and steps 1 and 2 cannot apply to this shot.
                continue
            first = False
            for z in self.enemies.walk():
                self.collide_pair(s, z, core_l, core_t, ship_l, ship_t)

    @staticmethod
    def shot_can_act(s, core_l, core_t):
        if s.kind == 2:
            return overlap(core_l, core_t, 6, 6, int(s.x), int(s.y), 6, 6)
        return s.kind == 1

    # -- enemies, pickups, particles ------------------------------------
    def update_enemies(self):
        rnd = self.rng.int_between
        for z in self.enemies.walk():
            move(z)
            z.timer = i32(z.timer - 1)
            kind = z.kind
            if kind == 3 and z.timer in (1, 4, 8):
                if z.y < self.player_y:
                    deg = math.atan2(self.player_y - z.y, self.player_x - z.x) * RAD2DEG
                    angle = int(-(deg + 90))
                    if angle != int(-(f32(deg) + 90)) or angle != int(f32(-(deg + 90))):
                        self.stats['double aim decided the angle'] += 1
                    self.new_shot(self.trunc_sum(z.x, 16), self.trunc_sum(z.y, 32), angle, 2.0, 2)
                if z.timer == 1:
                    z.timer = 50
            if kind == 5:
                self.new_shot(self.trunc_sum(z.x, 16), self.trunc_sum(z.y, 15),
                              i32(12 * z.timer), SPEED_2_2, 2)
                if z.timer == 0:
                    z.timer = 60
            if 3 <= kind <= 5 and z.life > 999:
                self.stats['destroyed kind %d' % kind] += 1
                if z.entry.next is self.enemies.sentinel:
                    self.stats['destroyed as last entry'] += 1
                for _ in range(rnd(3, 1)):
                    speed = f32(1.5 + rnd(10, 1) * TENTH)
                    py = self.trunc_sum(z.y, rnd(20, 1))
                    px = self.trunc_sum(z.x, rnd(20, 1))
                    self.new_enemy(px, py, speed, 180, 6, 1, 1)
                self.score = i32(self.score + 100 * kind)
                self.explode(int(z.x), int(z.y))
                if kind == 4:
                    bx, by = self.trunc_sum(z.x, 16), self.trunc_sum(z.y, 15)
                    for i in range(36):
                        self.new_shot(bx, by, 10 * i, SPEED_2_2, 2)
                        self.new_shot(bx, by, 10 * i + 5, SPEED_2_8, 2)
            if 3 <= kind <= 6:
                self.n_images += 1
            if kind == 8:
                z.life = i32(z.life - 1)
                if z.life < 999:
                    frame = tdiv(z.life, 4) + 8
                    if 0 <= frame <= 31:         # outside the sheet: not drawn
                        self.n_images += 1
                        if frame < 8:
                            self.stats['particles drawn past frame 8'] += 1
                    else:
                        self.stats['particles past the sheet'] += 1
            if off_field(z) or z.life > 999:
                self.enemies.remove(z)

    def update_shots(self):
        for s in self.shots.walk():
            move(s)
            self.n_images += 1
            if off_field(s):
                self.shots.remove(s)

    # -- trace -----------------------------------------------------------
    def trace_line(self, frame_no):
        return ' '.join((
            str(frame_no), str(self.playing), str(self.score), str(self.lives),
            str(self.ticks), str(self.shield), str(self.fire),
            '%.9g' % self.player_x, '%.9g' % self.player_y, '%.9g' % self.scroll_y,
            str(self.rng.state), str(self.shots.count), str(self.enemies.count),
            '%016x' % fnv1a(self.shots), '%016x' % fnv1a(self.enemies),
            str(self.n_explode), str(self.n_shoot), str(self.n_collect),
            str(self.n_images), str(self.n_texts)))
