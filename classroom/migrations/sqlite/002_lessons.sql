-- The lessons each class was given: the lesson editor's export file, whole.
CREATE TABLE class_lessons (
    class_id INTEGER PRIMARY KEY REFERENCES classes(id),
    version INTEGER NOT NULL,
    file BLOB NOT NULL,
    published INTEGER NOT NULL
);
