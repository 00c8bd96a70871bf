; Script-Fu for the plug-in's tests under gimp-console: a new image of one layer, the procedure
; called on it, the result exported as PNG.

; Makes an image of width x height pixels of base type (RGB, GRAY) and precision with one layer
; of layer-type filled with fill, selects the rectangle selection (left top width height) when it
; is a list, and returns the image and its layer.
(define (ormgradient23-image width height base precision layer-type fill selection)
  (let* ((image (car (gimp-image-new-with-precision width height base precision)))
         (layer (car (gimp-layer-new image width height layer-type "case" 100
                                     LAYER-MODE-NORMAL))))
    (gimp-image-insert-layer image layer 0 0)
    (gimp-drawable-fill layer fill)
    (if (pair? selection)
        (gimp-image-select-rectangle image CHANNEL-OP-REPLACE (car selection) (cadr selection)
                                     (caddr selection) (cadddr selection)))
    (list image layer)))

(define (ormgradient23-export image layer file)
  (file-png-save2 RUN-NONINTERACTIVE image layer file file 0 9 0 0 0 0 0 0 0))

; One case: the image, the procedure with its parameters, the export to file.
(define (ormgradient23-case file width height base precision layer-type fill selection
                            gradient shifted x0 y0 x1 y1 colours interpolate)
  (let* ((made (ormgradient23-image width height base precision layer-type fill selection))
         (image (car made))
         (layer (cadr made)))
    (plug-in-ormgradient23 RUN-NONINTERACTIVE image layer gradient shifted x0 y0 x1 y1 colours
                           interpolate)
    (ormgradient23-export image layer file)
    (gimp-image-delete image)))
