"""The model's actor records, the list they live in, their motion step and
the overlap test, and the hash of a list as the trace prints it."""

import math
import struct

from model_numbers import DEG2RAD, f32


class Shot:
    __slots__ = ('x', 'y', 'speed', 'angle', 'kind', 'entry')

    def pack(self):
        return struct.pack('<fffii', self.x, self.y, self.speed,
                           self.angle, self.kind)


class Actor:
    __slots__ = ('x', 'y', 'speed', 'angle', 'kind', 'life', 'timer', 'entry')

    def pack(self):
        return struct.pack('<fffiiii', self.x, self.y, self.speed,
                           self.angle, self.kind, self.life, self.timer)


class Entry:
    __slots__ = ('value', 'next', 'prev')

    def __init__(self, value):
        self.value = value
        self.next = self
        self.prev = self


class ActorList:
    """Circular doubly linked list with a sentinel.

    A removed entry loses its value but keeps its own links, so a cursor that
    already points at it steps on to the successor it had when it was taken
    out.  Each record remembers its live entry, which finds the same entry a
    search from the front would: a record sits in a list at most once and is
    never appended again after removal.
    """

    def __init__(self):
        self.sentinel = Entry(None)
        self.count = 0

    def append(self, rec):
        e = Entry(rec)
        last = self.sentinel.prev
        e.prev = last
        e.next = self.sentinel
        last.next = e
        self.sentinel.prev = e
        rec.entry = e
        self.count += 1

    def remove(self, rec):
        e = rec.entry
        if e is None:
            return                               # not (or no longer) in the list
        rec.entry = None
        e.value = None
        e.prev.next = e.next
        e.next.prev = e.prev
        self.count -= 1

    def clear(self):
        while self.sentinel.next is not self.sentinel:
            self.remove(self.sentinel.next.value)

    def walk(self):
        sentinel = self.sentinel
        cursor = sentinel.next
        while cursor is not sentinel:
            value = cursor.value
            cursor = cursor.next
            if value is not None:
                yield value

    def records(self):
        return list(self.walk())


def move(a):
    """One motion step: y first, then x, each worked in double."""
    rad = a.angle * DEG2RAD
    a.y = f32(a.y - math.cos(rad) * a.speed)
    a.x = f32(a.x - math.sin(rad) * a.speed)


def off_field(a):
    return a.x < 108 or a.x > 500 or a.y > 480 or a.y < -32


def overlap(l1, t1, w1, h1, l2, t2, w2, h2):
    if l1 > l2 + w2 or l1 + w1 < l2 or t1 > t2 + h2 or t1 + h1 < t2:
        return False
    return True


FNV_OFFSET = 14695981039346656037
FNV_PRIME = 1099511628211


def fnv1a(lst):
    h = FNV_OFFSET
    for rec in lst.walk():
        for byte in rec.pack():
            h = ((h ^ byte) * FNV_PRIME) & 0xFFFFFFFFFFFFFFFF
    return h
