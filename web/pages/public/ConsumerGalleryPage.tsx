// "/gallery": the café's pictures.

import { ImageIcon } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { Card, CardContent } from "@/ui/card";
import { Skeleton } from "@/ui/skeleton";
import { usePublicList } from "./publicData";

interface PublicImage {
  id: string;
  title: string;
  description?: string | null;
  imageUrl: string;
}

export function ConsumerGalleryPage() {
  const gallery = usePublicList<PublicImage>(queryKeys.consumerGallery);
  if (gallery.isLoading) {
    return (
      <div className="space-y-4 p-6">
        <Skeleton className="h-8 w-40" />
        <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-3">
          {Array.from({ length: 6 }, (_, i) => (
            <Skeleton key={i} className="aspect-video" />
          ))}
        </div>
      </div>
    );
  }
  if (gallery.list.length === 0) {
    return (
      <div className="mx-auto max-w-5xl space-y-4 p-6">
        <h1 className="text-3xl font-bold" data-testid="heading-gallery">
          Gallery
        </h1>
        <Card>
          <CardContent className="flex flex-col items-center gap-2 py-12 text-muted-foreground">
            <ImageIcon className="h-8 w-8" aria-hidden="true" />
            No images available yet
          </CardContent>
        </Card>
      </div>
    );
  }
  return (
    <div className="mx-auto max-w-5xl space-y-4 p-6">
      <h1 className="text-3xl font-bold" data-testid="heading-gallery">
        Gallery
      </h1>
      <p className="text-muted-foreground">Explore our gaming center</p>
      <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-3">
        {gallery.list.map((image) => (
          <Card
            key={image.id}
            className="overflow-hidden"
            data-testid={`gallery-image-${image.id}`}
          >
            <div className="aspect-video overflow-hidden">
              <img
                src={image.imageUrl}
                alt={image.title}
                data-testid={`img-${image.id}`}
                className="h-full w-full object-cover transition-transform hover:scale-105"
              />
            </div>
            <CardContent className="p-3">
              <div className="font-medium" data-testid={`text-title-${image.id}`}>
                {image.title}
              </div>
              {image.description && (
                <p
                  className="text-sm text-muted-foreground"
                  data-testid={`text-description-${image.id}`}
                >
                  {image.description}
                </p>
              )}
            </CardContent>
          </Card>
        ))}
      </div>
    </div>
  );
}
